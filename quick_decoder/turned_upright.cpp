/*
 * Copies the stored pixels in memory order into a second buffer, at places worked out by
 * upright_placement.
 */
#include "quick_decoder/turned_upright.h"

#include <cstddef>
#include <cstring>

#include "pictures/orientation.h"

namespace vantrel {

Picture turned_upright(Picture stored, int orientation)
{
    // Orientation 1 is already upright, so it takes the early return too.
    if (orientation < 2 || orientation > 8 || stored.empty())
        return stored;
    const int channels = stored.channels;
    const UprightPlacement placement =
        upright_placement(stored.width, stored.height, orientation, channels);
    Picture upright;
    upright.channels = channels;
    upright.width = placement.width;
    upright.height = placement.height;
    upright.file_width = stored.file_width;
    upright.file_height = stored.file_height;
    // Turning may swap the sides but keeps the pixel count, so the byte size carries over.
    upright.pixels.resize(stored.pixels.size());
    const std::uint8_t* from = stored.pixels.data();
    std::uint8_t* const to = upright.pixels.data();
    // `from` runs on across row ends, so stored rows must be packed without padding.
    for (int y = 0; y < stored.height; ++y) {
        std::uint8_t* at = to + placement.origin + y * placement.step_y;
        for (int x = 0; x < stored.width; ++x, from += channels, at += placement.step_x)
            std::memcpy(at, from, std::size_t(channels));
    }
    return upright;
}

}  // namespace vantrel
