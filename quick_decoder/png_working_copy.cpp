// PNG working copies with libpng, row by row: flattened over white, shrunk
// in blocks as the rows come and stretched, so the full-size picture never
// sits in memory.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/picture_io.h"
#include "platform/file_access.h"
#include "quick_decoder/quick_readers.h"
#include "quick_decoder/shrink_on_load.h"
#include "quick_decoder/shrinking_stretch.h"

namespace vantrel {

namespace {

struct Reader {
    int descriptor;
    std::uint64_t offset = 0;
    bool warned = false;
};

void read_bytes(png_structp png, png_bytep bytes, png_size_t length)
{
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    png_size_t done = 0;
    while (done < length) {
        const long long n = read_file_at(reader->descriptor, reader->offset, bytes + done, length - done);
        if (n <= 0)
            png_error(png, "the file ends early");
        done += png_size_t(n);
        reader->offset += std::uint64_t(n);
    }
}

[[noreturn]] void on_error(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// A warning (a bad checksum libpng lets pass, an odd chunk) leaves the file
// to libvips, which decides what to make of it.
void on_warning(png_structp png, png_const_charp)
{
    static_cast<Reader*>(png_get_error_ptr(png))->warned = true;
}

// A libpng reader that is destroyed however the decode ends.
struct PngReader {
    Reader reader;
    png_structp png = nullptr;
    png_infop info = nullptr;

    explicit PngReader(int descriptor) : reader{descriptor}
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, &on_error, &on_warning);
        if (png)
            info = png_create_info_struct(png);
        if (png && info)
            png_set_read_fn(png, &reader, &read_bytes);
    }
    ~PngReader() { png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Runs one call into libpng; false when it reported an error or warned.
    // Nothing with a destructor lives between here and the jump back.
    template <typename Call>
    bool run(Call&& call)
    {
        if (setjmp(png_jmpbuf(png)) != 0)
            return false;
        call();
        return !reader.warned;
    }
};

// Over white, as libvips flattens (its result rounded down): alpha 255
// keeps the colour, alpha 0 gives white.
void flatten_over_white(const std::uint8_t* rgba, std::uint8_t* rgb, int width)
{
    for (int x = 0; x < width; ++x, rgba += 4, rgb += 3) {
        const unsigned alpha = rgba[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = std::uint8_t((rgba[c] * alpha + 255u * (255u - alpha)) / 255u);
    }
}

}  // namespace

std::optional<Picture> read_png_working_copy(int descriptor, const std::string& path, int max_side,
                                             long long max_pixels, const std::stop_token& stop)
{
    auto reader = std::make_unique<PngReader>(descriptor);
    if (!reader->png || !reader->info)
        return std::nullopt;
    png_structp png = reader->png;
    png_infop info = reader->info;
    if (!reader->run([&] {
            png_read_info(png, info);
        }))
        return std::nullopt;
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    // Interlaced rows come out of order; a colour profile or an EXIF
    // orientation is libvips' to apply.
    if (interlace != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_iCCP) ||
        png_get_valid(png, info, PNG_INFO_eXIf))
        return std::nullopt;
    if (width < 1 || height < 1 || static_cast<long long>(width) * height > max_pixels)
        return std::nullopt;
    const bool transparent =
        (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (!reader->run([&] {
            png_set_expand(png);  // palettes, low-depth grey and tRNS to 8-bit channels
            png_set_strip_16(png);
            png_set_gray_to_rgb(png);
            png_read_update_info(png, info);
        }))
        return std::nullopt;
    const int channels = png_get_channels(png, info);
    if (channels != (transparent ? 4 : 3))
        return std::nullopt;
    const auto [out_width, out_height] = working_size(int(width), int(height), max_side);
    const int shrink = jpeg_shrink_factor(int(width), int(height), out_width, out_height);
    ShrinkingStretch stretch(int(width), int(height), shrink, out_width, out_height);
    std::vector<std::uint8_t> row(std::size_t(width) * std::size_t(channels));
    std::vector<std::uint8_t> rgb(transparent ? std::size_t(width) * 3 : 0);
    for (int y = 0; y < int(height); ++y) {
        if (y % 64 == 0 && stop.stop_requested())
            throw DecodeCancelled(path);
        if (!reader->run([&] { png_read_row(png, row.data(), nullptr); }))
            return std::nullopt;
        const std::uint8_t* pixels = row.data();
        if (transparent) {
            flatten_over_white(row.data(), rgb.data(), int(width));
            pixels = rgb.data();
        }
        stretch.add(pixels);
    }
    Picture out;
    out.width = out_width;
    out.height = out_height;
    out.pixels = stretch.finish();
    out.file_width = int(width);
    out.file_height = int(height);
    return out;
}

}  // namespace vantrel
