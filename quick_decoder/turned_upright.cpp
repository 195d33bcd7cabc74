#include "quick_decoder/turned_upright.h"

#include <cstddef>
#include <cstring>

#include "pictures/orientation.h"

namespace vantrel {

Picture turned_upright(Picture stored, int orientation)
{
    if (orientation < 2 || orientation > 8 || stored.empty())
        return stored;
    const int width = stored.width;
    const int height = stored.height;
    Picture upright;
    upright.channels = stored.channels;
    upright.width = turned_orientation(orientation) ? height : width;
    upright.height = turned_orientation(orientation) ? width : height;
    upright.file_width = stored.file_width;
    upright.file_height = stored.file_height;
    upright.pixels.resize(stored.pixels.size());
    // Where a stored pixel lands is linear in its position: that of the
    // first, and the steps of one to the right and one down.
    const std::ptrdiff_t channels = stored.channels;
    const auto place = [&](int x, int y) {
        const AreaRect r = upright_area({double(x), double(y), 1, 1}, width, height, orientation);
        return (std::ptrdiff_t(r.y) * upright.width + std::ptrdiff_t(r.x)) * channels;
    };
    const std::ptrdiff_t origin = place(0, 0);
    const std::ptrdiff_t step_x = width > 1 ? place(1, 0) - origin : channels;
    const std::ptrdiff_t step_y = height > 1 ? place(0, 1) - origin : std::ptrdiff_t(width) * channels;
    const std::uint8_t* from = stored.pixels.data();
    std::uint8_t* const to = upright.pixels.data();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* at = to + origin + y * step_y;
        for (int x = 0; x < width; ++x, from += channels, at += step_x)
            std::memcpy(at, from, std::size_t(channels));
    }
    return upright;
}

}  // namespace vantrel
