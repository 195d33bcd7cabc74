#include "decoder/gif_working_copy.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "decoder/rows_ahead.h"
#include "decoder/shrink_on_load.h"
#include "decoder/stretching_sink.h"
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

// Averages blocks of shrink x shrink pixels as the rows come, as libjpeg's
// scaled decode does: pixel i covers stored pixels i * shrink onwards, and
// a partial last block is dropped.
class BoxShrink {
public:
    BoxShrink(int width, int shrink)
        : shrink_(shrink), out_width_(width / shrink), sums_(std::size_t(out_width_) * 3),
          row_(std::size_t(out_width_) * 3) {}

    int out_width() const { return out_width_; }

    // Adds a row of palette indices; the shrunk row once a block of rows is
    // complete, or nothing.
    const std::uint8_t* add(const GifPixelType* indices, const Palette& palette) {
        std::uint32_t* sum = sums_.data();
        for (int x = 0; x < out_width_; ++x, sum += 3) {
            const GifPixelType* block = indices + std::size_t(x) * shrink_;
            for (int i = 0; i < shrink_; ++i) {
                const auto& colour = palette[block[i]];
                sum[0] += colour[0];
                sum[1] += colour[1];
                sum[2] += colour[2];
            }
        }
        if (++rows_ < shrink_) return nullptr;
        const std::uint32_t area = std::uint32_t(shrink_ * shrink_);
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            row_[i] = std::uint8_t((sums_[i] + area / 2) / area);
            sums_[i] = 0;
        }
        rows_ = 0;
        return row_.data();
    }

private:
    int shrink_;
    int out_width_;
    std::vector<std::uint32_t> sums_;
    std::vector<std::uint8_t> row_;
    int rows_ = 0;
};

}  // namespace

std::optional<Picture> decode_gif_working_copy(int descriptor, const std::string& path, int width,
                                               int height, int out_width, int out_height,
                                               const std::stop_token& stop) {
    Reader reader{descriptor};
    int error = 0;
    const GifFile gif(DGifOpen(&reader, &read_gif, &error));
    if (!gif) return std::nullopt;
    int transparent = NO_TRANSPARENT_COLOR;
    if (!reach_first_picture(gif.get(), transparent)) return std::nullopt;
    const GifImageDesc& picture = gif->Image;
    const ColorMapObject* map = picture.ColorMap ? picture.ColorMap : gif->SColorMap;
    // A picture smaller than the screen, or placed on it, is composed onto
    // the screen by libvips; interlaced rows come out of order.
    if (gif->SWidth != width || gif->SHeight != height || picture.Left != 0 || picture.Top != 0 ||
        picture.Width != width || picture.Height != height || picture.Interlace || !map) {
        return std::nullopt;
    }
    const Palette palette = palette_of(*map, transparent);
    const int shrink = jpeg_shrink_factor(width, height, out_width, out_height);
    BoxShrink box(width, shrink);
    const int used_rows = height / shrink * shrink;
    // The shrunk rows and columns stand for the whole picture, partial
    // blocks included, so the working copy spans all of it.
    StretchingSink sink(box.out_width(), used_rows / shrink, double(width) / shrink,
                        double(height) / shrink, out_width, out_height);
    // giflib decodes on a thread of its own while the rows before are
    // shrunk and stretched here: its LZW is most of the time.
    RowsAhead rows(std::size_t(width), height, [&gif, width](std::uint8_t* row) {
        return DGifGetLine(gif.get(), row, width) != GIF_ERROR;
    });
    for (int y = 0; y < height; ++y) {
        if (y % 64 == 0 && stop.stop_requested()) throw DecodeCancelled(path);
        const std::uint8_t* indices = rows.next();
        if (!indices) return std::nullopt;
        if (y >= used_rows) continue;
        if (const std::uint8_t* shrunk = box.add(indices, palette)) sink.add(shrunk);
    }
    Picture out;
    out.width = out_width;
    out.height = out_height;
    out.channels = 3;
    out.pixels = sink.finish();
    return out;
}

}  // namespace vantrel
