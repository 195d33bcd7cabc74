/*
 * Sums RGB samples in blocks and gives one averaged row per block of rows. add() leaves a row's
 * sums in last_sums_, add_last_row() folds them into sums_, and complete_block() divides and
 * clears sums_. The returned pointer is into row_, so the next completed block overwrites it.
 */
#include "quick_decoder/rgb_box_shrink.h"

#include <algorithm>
#include <cstddef>

namespace vantrel {

RgbBoxShrink::RgbBoxShrink(int width, int shrink)
    : width_(width), shrink_(shrink), out_width_((width + shrink - 1) / shrink),
      sums_(std::size_t(out_width_) * 3), last_sums_(std::size_t(out_width_) * 3),
      row_(std::size_t(out_width_) * 3)
{
}

const std::uint8_t* RgbBoxShrink::add(const std::uint8_t* row)
{
    // The partial last block, if any, repeats the row's last pixel.
    std::uint32_t* last = last_sums_.data();
    for (int x = 0; x < out_width_; ++x, last += 3) {
        std::uint32_t r = 0, g = 0, b = 0;
        for (int i = x * shrink_; i < (x + 1) * shrink_; ++i) {
            // With width 10 and shrink 4, the third block reads pixels 8, 9, 9 and 9.
            const std::uint8_t* pixel = row + std::size_t(std::min(i, width_ - 1)) * 3;
            r += pixel[0];
            g += pixel[1];
            b += pixel[2];
        }
        last[0] = r;
        last[1] = g;
        last[2] = b;
    }
    add_last_row();
    return ++rows_ < shrink_ ? nullptr : complete_block();
}

void RgbBoxShrink::add_last_row()
{
    for (std::size_t i = 0; i < sums_.size(); ++i)
        sums_[i] += last_sums_[i];
}

const std::uint8_t* RgbBoxShrink::finish()
{
    if (rows_ == 0)
        return nullptr;
    // last_sums_ still holds the final row, so a short block reaches the full area that
    // complete_block() divides by.
    for (; rows_ < shrink_; ++rows_)  // the last row repeated
        add_last_row();
    return complete_block();
}

const std::uint8_t* RgbBoxShrink::complete_block()
{
    const std::uint32_t area = std::uint32_t(shrink_ * shrink_);
    for (std::size_t i = 0; i < sums_.size(); ++i) {
        // Half the area rounds to nearest: at shrink 2, a sum of 10 gives 12 / 4 = 3.
        row_[i] = std::uint8_t((sums_[i] + area / 2) / area);
        sums_[i] = 0;
    }
    rows_ = 0;
    return row_.data();
}

}  // namespace vantrel
