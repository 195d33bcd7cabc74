#pragma once

#include <cstdint>
#include <vector>

#include "quick_decoder/rgb_box_shrink.h"
#include "quick_decoder/stretching_sink.h"

namespace vantrel {

// RGB rows of a picture, top to bottom, averaged in blocks of shrink x
// shrink (RgbBoxShrink; 1 passes them on as they are) and stretched as they
// come (StretchingSink) to out_width x out_height. The shrunk rows and
// columns stand for the whole picture, so the result spans all of it.
class ShrinkingStretch {
public:
    ShrinkingStretch(int width, int height, int shrink, int out_width, int out_height);

    // The next row: width x 3 samples.
    void add(const std::uint8_t* row);
    // The stretched picture's samples, once every row has been added.
    std::vector<std::uint8_t> finish();

private:
    int shrink_;
    RgbBoxShrink box_;
    StretchingSink sink_;
};

}  // namespace vantrel
