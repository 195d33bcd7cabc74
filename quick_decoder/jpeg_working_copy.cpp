// JPEG working copies with libjpeg itself: the same scaled decode libvips'
// JPEG loader asks of it, the same stretch, and the EXIF orientation.

#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/orientation.h"
#include "pictures/picture_io.h"
#include "platform/file_access.h"
#include "quick_decoder/exif_orientation.h"
#include "quick_decoder/quick_readers.h"
#include "quick_decoder/shrink_on_load.h"
#include "quick_decoder/stretching_sink.h"
#include "quick_decoder/turned_upright.h"

namespace vantrel {

namespace {

// libjpeg reports errors through a function that must not return: it jumps
// back to the call that was under way. Warnings (a file ending early, bad
// data it papers over) only mark the decode as one to leave to libvips.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool warned = false;
};

[[noreturn]] void on_error(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void on_message(j_common_ptr info, int level)
{
    if (level < 0)
        reinterpret_cast<ErrorManager*>(info->err)->warned = true;
}

void no_output(j_common_ptr) {}

// Reads the file in blocks from its descriptor. At its end it hands libjpeg
// an end-of-picture marker, as libjpeg's own file reader does, after a
// warning that leaves the file to libvips.
struct Source {
    jpeg_source_mgr base;
    int descriptor;
    std::uint64_t offset = 0;
    std::vector<JOCTET> block = std::vector<JOCTET>(64 * 1024);
};

void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

boolean fill_input_buffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<Source*>(info->src);
    const long long n = read_file_at(source->descriptor, source->offset, source->block.data(),
                                     source->block.size());
    if (n <= 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        static const JOCTET end[] = {0xFF, JPEG_EOI};
        source->base.next_input_byte = end;
        source->base.bytes_in_buffer = sizeof end;
        return TRUE;
    }
    source->offset += std::uint64_t(n);
    source->base.next_input_byte = source->block.data();
    source->base.bytes_in_buffer = std::size_t(n);
    return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count)
{
    auto* source = reinterpret_cast<Source*>(info->src);
    if (count <= 0)
        return;
    if (std::size_t(count) <= source->base.bytes_in_buffer) {
        source->base.next_input_byte += count;
        source->base.bytes_in_buffer -= std::size_t(count);
        return;
    }
    source->offset += std::uint64_t(count) - source->base.bytes_in_buffer;
    source->base.bytes_in_buffer = 0;
    source->base.next_input_byte = nullptr;
}

// A libjpeg decompressor that is destroyed however the decode ends.
struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorManager errors;
    Source source;

    explicit Decompressor(int descriptor) : source{{}, descriptor}
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = &on_error;
        errors.base.emit_message = &on_message;
        errors.base.output_message = &no_output;
        jpeg_create_decompress(&info);
        source.base.init_source = &init_source;
        source.base.fill_input_buffer = &fill_input_buffer;
        source.base.skip_input_data = &skip_input_data;
        source.base.resync_to_restart = &jpeg_resync_to_restart;
        source.base.term_source = &term_source;
        info.src = &source.base;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Runs one call into libjpeg; false when it reported an error (or
    // warned, which leaves the file to libvips as well). Nothing with a
    // destructor lives between here and the jump back.
    template <typename Call>
    bool run(Call&& call)
    {
        if (setjmp(errors.jump) != 0)
            return false;
        call();
        return !errors.warned;
    }
};

int orientation_of(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6 &&
            marker->data[0] == 'E' && marker->data[1] == 'x')
            return exif_orientation(marker->data, marker->data_length);
    }
    return 1;
}

}  // namespace

std::optional<Picture> read_jpeg_working_copy(int descriptor, const std::string& path, int max_side,
                                              long long max_pixels, const std::stop_token& stop)
{
    auto decoder = std::make_unique<Decompressor>(descriptor);
    jpeg_decompress_struct& info = decoder->info;
    if (!decoder->run([&] {
            jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
            jpeg_read_header(&info, TRUE);
        }))
        return std::nullopt;
    // CMYK and other colour spaces are converted by libvips.
    const J_COLOR_SPACE space = info.jpeg_color_space;
    if (space != JCS_GRAYSCALE && space != JCS_YCbCr && space != JCS_RGB)
        return std::nullopt;
    const int stored_width = int(info.image_width);
    const int stored_height = int(info.image_height);
    if (stored_width < 1 || stored_height < 1 ||
        static_cast<long long>(stored_width) * stored_height > max_pixels)
        return std::nullopt;
    const int orientation = orientation_of(info);
    // The box is square, so it fits the stored and the upright size alike.
    const auto [width, height] = working_size(stored_width, stored_height, max_side);
    const int shrink = jpeg_shrink_factor(stored_width, stored_height, width, height);
    info.scale_num = 1;
    info.scale_denom = unsigned(shrink);
    info.out_color_space = JCS_RGB;
    if (!decoder->run([&] { jpeg_start_decompress(&info); }))
        return std::nullopt;
    // libjpeg rounds a scaled size up, libvips down (see jpeg_shrink_factor):
    // the last partial pixel is left out, as libvips leaves it.
    const int shrunk_width = stored_width / shrink;
    const int shrunk_height = stored_height / shrink;
    if (info.output_components != 3 || int(info.output_width) < shrunk_width ||
        int(info.output_height) < shrunk_height)
        return std::nullopt;
    StretchingSink sink(shrunk_width, shrunk_height, width, height);
    std::vector<JSAMPLE> row(std::size_t(info.output_width) * 3);
    JSAMPROW rows[] = {row.data()};
    for (int y = 0; y < shrunk_height; ++y) {
        if (y % 64 == 0 && stop.stop_requested())
            throw DecodeCancelled(path);
        if (!decoder->run([&] { jpeg_read_scanlines(&info, rows, 1); }))
            return std::nullopt;
        sink.add(row.data());
    }
    Picture stored;
    stored.width = width;
    stored.height = height;
    stored.pixels = sink.finish();
    Picture upright = turned_upright(std::move(stored), orientation);
    const bool turned = turned_orientation(orientation);
    upright.file_width = turned ? stored_height : stored_width;
    upright.file_height = turned ? stored_width : stored_height;
    return upright;
}

}  // namespace vantrel
