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
    const int whole = width_ / shrink_;
    std::uint32_t* last = last_sums_.data();
    const std::uint8_t* in = row;
    for (int x = 0; x < whole; ++x, last += 3) {
        std::uint32_t r = 0, g = 0, b = 0;
        for (int i = 0; i < shrink_; ++i, in += 3) {
            r += in[0];
            g += in[1];
            b += in[2];
        }
        last[0] = r;
        last[1] = g;
        last[2] = b;
    }
    if (whole < out_width_) {  // the partial block, its last pixel repeated
        std::uint32_t r = 0, g = 0, b = 0;
        for (int i = 0; i < shrink_; ++i) {
            const std::uint8_t* pixel = row + std::size_t(std::min(whole * shrink_ + i, width_ - 1)) * 3;
            r += pixel[0];
            g += pixel[1];
            b += pixel[2];
        }
        last[0] = r;
        last[1] = g;
        last[2] = b;
    }
    for (std::size_t i = 0; i < sums_.size(); ++i)
        sums_[i] += last_sums_[i];
    return ++rows_ < shrink_ ? nullptr : complete_block();
}

const std::uint8_t* RgbBoxShrink::finish()
{
    if (rows_ == 0)
        return nullptr;
    for (; rows_ < shrink_; ++rows_) {  // the last row repeated
        for (std::size_t i = 0; i < sums_.size(); ++i)
            sums_[i] += last_sums_[i];
    }
    return complete_block();
}

const std::uint8_t* RgbBoxShrink::complete_block()
{
    const std::uint32_t area = std::uint32_t(shrink_ * shrink_);
    for (std::size_t i = 0; i < sums_.size(); ++i) {
        row_[i] = std::uint8_t((sums_[i] + area / 2) / area);
        sums_[i] = 0;
    }
    rows_ = 0;
    return row_.data();
}

}  // namespace vantrel
