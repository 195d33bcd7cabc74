#include "quick_decoder/quick_readers.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "quick_decoder/rows_ahead.h"
#include "quick_decoder/shrink_on_load.h"
#include "quick_decoder/shrinking_stretch.h"
#include "pictures/picture_io.h"
#include "platform/file_access.h"

namespace vantrel {

namespace {

struct Reader {
    int descriptor;
    std::uint64_t offset = 0;
};

int read_gif(GifFileType* gif, GifByteType* bytes, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    int done = 0;
    while (done < length) {
        const long long n =
            read_file_at(reader->descriptor, reader->offset, bytes + done, std::size_t(length - done));
        if (n <= 0) break;
        done += int(n);
        reader->offset += std::uint64_t(n);
    }
    return done;
}

struct CloseGif {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, CloseGif>;

using Palette = std::array<std::array<std::uint8_t, 3>, 256>;

// Reads up to the first picture's descriptor: its transparent colour, if an
// extension before it names one. False when giflib finds fault on the way
// or the file ends without a picture.
bool reach_first_picture(GifFileType* gif, int& transparent) {
    transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
        if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
        if (record != EXTENSION_RECORD_TYPE) return false;  // the trailer, before any picture
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
            GraphicsControlBlock control;
            if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_ERROR) {
                transparent = control.TransparentColor;
            }
        }
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        }
    }
}

// The picture's colours; see-through pixels are white, as they are once any
// other picture is flattened, and indices past the colour map black.
Palette palette_of(const ColorMapObject& map, int transparent) {
    Palette palette{};
    const int count = std::min(map.ColorCount, 256);
    for (int i = 0; i < count; ++i) {
        palette[i] = {map.Colors[i].Red, map.Colors[i].Green, map.Colors[i].Blue};
    }
    if (transparent >= 0 && transparent < 256) palette[transparent] = {255, 255, 255};
    return palette;
}

// A row of palette indices in its colours.
void colour_row(const GifPixelType* indices, int width, const Palette& palette, std::uint8_t* rgb) {
    for (int x = 0; x < width; ++x, rgb += 3) {
        const auto& colour = palette[indices[x]];
        rgb[0] = colour[0];
        rgb[1] = colour[1];
        rgb[2] = colour[2];
    }
}

}  // namespace

std::optional<Picture> read_gif_working_copy(int descriptor, const std::string& path, int max_side,
                                             long long max_pixels, const std::stop_token& stop) {
    Reader reader{descriptor};
    int error = 0;
    const GifFile gif(DGifOpen(&reader, &read_gif, &error));
    if (!gif) return std::nullopt;
    // The screen is the picture's size, as libvips reads it.
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (width < 1 || height < 1 || static_cast<long long>(width) * height > max_pixels) {
        return std::nullopt;
    }
    const auto [out_width, out_height] = working_size(width, height, max_side);
    int transparent = NO_TRANSPARENT_COLOR;
    if (!reach_first_picture(gif.get(), transparent)) return std::nullopt;
    const GifImageDesc& picture = gif->Image;
    const ColorMapObject* map = picture.ColorMap ? picture.ColorMap : gif->SColorMap;
    // A picture smaller than the screen, or placed on it, is composed onto
    // the screen by libvips; interlaced rows come out of order.
    if (picture.Left != 0 || picture.Top != 0 || picture.Width != width || picture.Height != height ||
        picture.Interlace || !map) {
        return std::nullopt;
    }
    const Palette palette = palette_of(*map, transparent);
    const int shrink = jpeg_shrink_factor(width, height, out_width, out_height);
    ShrinkingStretch stretch(width, height, shrink, out_width, out_height);
    std::vector<std::uint8_t> rgb(std::size_t(width) * 3);
    // giflib decodes on a thread of its own while the rows before are
    // shrunk and stretched here: its LZW is most of the time.
    RowsAhead rows(std::size_t(width), height, [&gif, width](std::uint8_t* row) {
        return DGifGetLine(gif.get(), row, width) != GIF_ERROR;
    });
    for (int y = 0; y < height; ++y) {
        if (y % 64 == 0 && stop.stop_requested()) throw DecodeCancelled(path);
        const std::uint8_t* indices = rows.next();
        if (!indices) return std::nullopt;
        colour_row(indices, width, palette, rgb.data());
        stretch.add(rgb.data());
    }
    Picture out;
    out.width = out_width;
    out.height = out_height;
    out.channels = 3;
    out.pixels = stretch.finish();
    out.file_width = width;
    out.file_height = height;
    return out;
}

}  // namespace vantrel
