/*
 * Reduces the number of turns to 0 to 3, then copies each source pixel whole to its computed place
 * in a new picture of the same byte count.
 */
#include "pictures/quarter_turns.h"

#include <algorithm>
#include <cstddef>

namespace vantrel {

int clockwise_quarter_turns(int quarter_turns)
{
    // The remainder keeps its sign in C++, hence the added 4: -1 stays -1, then becomes 3; -4
    // gives 0, then 4, and 0 again.
    return (quarter_turns % 4 + 4) % 4;
}

Picture turned_picture(const Picture& picture, int quarter_turns)
{
    const int turns = clockwise_quarter_turns(quarter_turns);
    const bool sideways = turns % 2 != 0;
    const int width = picture.width, height = picture.height;
    Picture out;
    out.channels = picture.channels;
    out.width = sideways ? height : width;
    out.height = sideways ? width : height;
    out.file_width = sideways ? picture.file_height : picture.file_width;
    out.file_height = sideways ? picture.file_width : picture.file_height;
    out.pixels.resize(picture.pixels.size());
    const std::size_t channels = static_cast<std::size_t>(picture.channels);
    // Pixel (x, y) goes to (u, v) of the turned picture: a clockwise turn
    // takes the left column to the top row.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = &picture.pixels[std::size_t(y) * width * channels];
        for (int x = 0; x < width; ++x, in += channels) {
            int u = x, v = y;
            // In a picture 3 wide and 2 high turned once, the bottom-left pixel (0, 1) gets u = 2
            // - 1 - 1 = 0 and v = 0, the top left of a picture 2 wide and 3 high.
            switch (turns) {
            case 1: u = height - 1 - y; v = x; break;
            case 2: u = width - 1 - x; v = height - 1 - y; break;
            case 3: u = y; v = width - 1 - x; break;
            default: break;
            }
            // Rows are indexed by out.width, which is the source's height after an odd number of
            // turns.
            std::copy_n(in, channels, &out.pixels[(std::size_t(v) * out.width + u) * channels]);
        }
    }
    return out;
}

}  // namespace vantrel
