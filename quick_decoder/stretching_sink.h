#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/lanczos.h"

namespace vantrel {

// Receives a decoded RGB picture row by row, top to bottom, and stretches it
// to the target size while the decoder works on the next rows: each row to
// the target width as it comes, and each output row as soon as all the rows
// its column taps need have come. Neither the decoded picture nor a
// full-height intermediate ever sits in memory.
class StretchingSink {
public:
    StretchingSink(int width, int height, int out_width, int out_height);
    // The same for input rows and columns that stand for covered_width x
    // covered_height samples from the top left: more than their own number
    // when a shrink on load dropped a partial last block, so the output
    // still spans the whole picture.
    StretchingSink(int width, int height, double covered_width, double covered_height, int out_width,
                   int out_height);

    // The next input row: width x 3 samples.
    void add(const std::uint8_t* row);

    // The stretched picture, out_width x out_height x 3, once every input
    // row has been added.
    std::vector<std::uint8_t> finish();

private:
    // Input rows at the target width live in a window that slides down the
    // picture: from the first row the next output row needs to the last one
    // that has come.
    std::uint8_t* row(int y) { return window_.get() + std::size_t(y - base_) * bytes_; }
    void flush();
    // Output rows whose column taps have all arrived.
    void emit_ready_rows();

    int width_;
    bool same_width_;  // rows are copied as they come
    int out_width_;
    int out_height_;
    std::size_t bytes_;  // of a row at the target width
    lanczos::Weights row_weights_;
    lanczos::Weights column_weights_;
    int capacity_;  // rows the window holds
    std::unique_ptr<std::uint8_t[]> window_;
    int base_ = 0;  // the input row at the top of the window
    std::unique_ptr<std::uint8_t[]> staged_;  // input rows waiting for a full strip
    lanczos::RgbRowStretcher strip_;
    int staged_rows_ = 0;
    int done_rows_ = 0;
    int next_out_row_ = 0;
    std::vector<int> starts_;
    std::vector<std::uint8_t> out_;
};

}  // namespace vantrel
