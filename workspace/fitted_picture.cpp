/*
 * Composes the canvas image in layers: the source is stretched to the placement's size, an RGB
 * buffer is filled with the bare colour, and the stretched rows are written over it at the
 * placement's offset.
 */
#include "workspace/fitted_picture.h"

#include <cstring>

#include "pictures/picture_io.h"

namespace vantrel {

Picture fit_picture(const Picture& source, const PicturePlacement& placement)
{
    const Picture drawn = stretch_picture(source, placement.width(), placement.height());
    Picture canvas;
    canvas.width = placement.canvas_width();
    canvas.height = placement.canvas_height();
    canvas.channels = 3;
    canvas.pixels.resize(std::size_t(canvas.width) * canvas.height * 3);
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 3) {
        canvas.pixels[i] = kBareCanvasColor.r;
        canvas.pixels[i + 1] = kBareCanvasColor.g;
        canvas.pixels[i + 2] = kBareCanvasColor.b;
    }
    const std::size_t row_bytes = std::size_t(drawn.width) * 3;
    for (int y = 0; y < drawn.height; ++y) {
        // Nothing is clipped here, so the placement must lie wholly inside the canvas.
        std::uint8_t* out =
            &canvas.pixels[(std::size_t(placement.top() + y) * canvas.width + placement.left()) * 3];
        const std::uint8_t* in = &drawn.pixels[std::size_t(y) * drawn.width * drawn.channels];
        // Without alpha a row already has the canvas's layout and is copied whole.
        if (drawn.channels == 3) {
            std::memcpy(out, in, row_bytes);
            continue;
        }
        for (int x = 0; x < drawn.width; ++x, out += 3, in += 4) {
            const unsigned alpha = in[3];
            const std::uint8_t under[3] = {kBareCanvasColor.r, kBareCanvasColor.g, kBareCanvasColor.b};
            // Adding 127 rounds to the nearest value: 255 at alpha 128 over 128 gives (32640 +
            // 16256 + 127) / 255 = 192, where plain truncation would give 191.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>((in[c] * alpha + under[c] * (255 - alpha) + 127) / 255);
        }
    }
    return canvas;
}

}  // namespace vantrel
