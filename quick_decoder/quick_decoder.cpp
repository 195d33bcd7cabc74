// The quick decoder module's entry: picks the reader by the file's first
// bytes, and checks at the end that the file stayed as it was.

#include "pictures/quick_decoder_interface.h"

#include <cstring>

#include "pictures/picture_file.h"
#include "pictures/picture_io.h"
#include "platform/file_access.h"
#include "quick_decoder/quick_readers.h"

namespace vantrel {

namespace {

using Reader = std::optional<Picture> (*)(int, const std::string&, int, long long,
                                          const std::stop_token&);

// The reader for the file's signature, or none.
Reader reader_for(int descriptor)
{
    unsigned char head[8] = {};
    if (read_file_at(descriptor, 0, head, sizeof head) != static_cast<long long>(sizeof head))
        return nullptr;
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return &read_jpeg_working_copy;
    if (std::memcmp(head, kPng, sizeof kPng) == 0)
        return &read_png_working_copy;
    if (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)
        return &read_gif_working_copy;
    return nullptr;
}

std::optional<Picture> quick_working_copy(const std::string& path, int max_side,
                                          long long max_pixels, std::stop_token stop)
{
    if (max_side < 1)
        return std::nullopt;  // the decoder module says what is wrong
    if (stop.stop_requested())
        throw DecodeCancelled(path);
    const PictureFile file(path);
    const Reader reader = reader_for(file.descriptor());
    if (!reader)
        return std::nullopt;
    std::optional<Picture> picture = reader(file.descriptor(), path, max_side, max_pixels, stop);
    if (picture)
        file.require_unchanged();
    return picture;
}

}  // namespace

}  // namespace vantrel

extern "C" int vantrel_quick_decoder_entry(const vantrel::QuickDecoderFunctions** functions)
{
    static constexpr vantrel::QuickDecoderFunctions table{&vantrel::quick_working_copy};
    *functions = &table;
    return vantrel::kQuickDecoderInterfaceVersion;
}
