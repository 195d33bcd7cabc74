#pragma once

#include <cstdint>
#include <vector>

namespace vantrel {

// Averages blocks of shrink x shrink pixels of RGB rows as they come: pixel
// i covers stored pixels i * shrink onwards. A partial block at the right or
// bottom edge is completed by repeating the edge, as the stretch that
// follows repeats its own edges, so the shrunk picture still holds what lay
// there (dropping it would leave the stretch to repeat a pixel up to
// shrink - 1 pixels away from it).
class RgbBoxShrink {
public:
    RgbBoxShrink(int width, int shrink);

    int out_width() const { return out_width_; }
    // The shrunk rows a picture of `height` rows gives.
    int out_height(int height) const { return (height + shrink_ - 1) / shrink_; }

    // Adds a row of width x 3 samples; the shrunk row once a block of rows
    // is complete, or nullptr.
    const std::uint8_t* add(const std::uint8_t* row);
    // After the last row: the shrunk row of a partial last block of rows,
    // or nullptr when there is none.
    const std::uint8_t* finish();

private:
    void add_last_row();
    const std::uint8_t* complete_block();

    int width_;
    int shrink_;
    int out_width_;
    std::vector<std::uint32_t> sums_;       // of the block of rows so far
    std::vector<std::uint32_t> last_sums_;  // of the last row alone
    std::vector<std::uint8_t> row_;
    int rows_ = 0;
};

}  // namespace vantrel
