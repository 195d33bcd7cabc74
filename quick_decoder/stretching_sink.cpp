/*
 * Stretches rows across in strips of kStrip, then down as soon as enough of them have come. add()
 * stages rows and flush() moves a strip into the window, emits the output rows it completes and
 * slides the window on. The window holds input rows base_ up to done_rows_, already at the target
 * width. finish() flushes the last short strip and moves the result out, so it can be called only
 * once.
 */
#include "quick_decoder/stretching_sink.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

using lanczos::kStrip;

StretchingSink::StretchingSink(int width, int height, int out_width, int out_height)
    : StretchingSink(width, height, width, height, out_width, out_height) {}

// Fewer than taps rows stay in the window after a flush, so taps + kStrip rows leave room for the
// next strip.
StretchingSink::StretchingSink(int width, int height, double covered_width, double covered_height,
                               int out_width, int out_height)
    : width_(width), same_width_(out_width == width && covered_width == width),
      out_width_(out_width), out_height_(out_height),
      bytes_(std::size_t(out_width) * 3),
      row_weights_(lanczos::lanczos_weights(width, out_width, 0.0, covered_width)),
      column_weights_(lanczos::lanczos_weights(height, out_height, 0.0, covered_height)),
      capacity_(std::min(height, column_weights_.taps + kStrip)),
      window_(new std::uint8_t[capacity_ * bytes_]),
      staged_(new std::uint8_t[std::size_t(width) * kStrip * 3]),
      strip_(row_weights_, width, out_width) {}

void StretchingSink::add(const std::uint8_t* in) {
    if (same_width_) {
        // At the same width, rows go straight to their place in the window, and flush() only has
        // to count them.
        std::memcpy(row(done_rows_ + staged_rows_), in, bytes_);
    } else {
        std::memcpy(staged_.get() + std::size_t(staged_rows_) * width_ * 3, in,
                    std::size_t(width_) * 3);
    }
    if (++staged_rows_ == kStrip) flush();
}

std::vector<std::uint8_t> StretchingSink::finish() {
    flush();
    return std::move(out_);
}

void StretchingSink::flush() {
    if (staged_rows_ > 0 && !same_width_) {
        const std::uint8_t* rows_in[kStrip];
        std::uint8_t* rows_out[kStrip];
        for (int r = 0; r < staged_rows_; ++r) {
            rows_in[r] = staged_.get() + std::size_t(r) * width_ * 3;
            rows_out[r] = row(done_rows_ + r);
        }
        strip_.run(rows_in, rows_out, staged_rows_);
    }
    done_rows_ += staged_rows_;
    staged_rows_ = 0;
    emit_ready_rows();
    // Rows above the next output row's first tap are no longer needed; once all output is done,
    // nothing is kept.
    const int keep = next_out_row_ < out_height_ ? column_weights_.start[next_out_row_]
                                                 : done_rows_;
    if (keep > base_) {
        // The two ranges can overlap, hence memmove, and base_ changes only afterwards because
        // row(keep) depends on the old value.
        std::memmove(window_.get(), row(keep), std::size_t(done_rows_ - keep) * bytes_);
        base_ = keep;
    }
}

void StretchingSink::emit_ready_rows() {
    if (out_.empty()) out_.resize(bytes_ * out_height_);
    int ready = next_out_row_;
    // With start 4 and 6 taps, an output row needs input rows 4 to 9, so it is ready once
    // done_rows_ reaches 10.
    while (ready < out_height_ &&
           column_weights_.start[ready] + column_weights_.taps <= done_rows_) {
        ++ready;
    }
    if (ready == next_out_row_) return;
    starts_.clear();
    // Starts count from the top of the picture, the window from base_: start 40 with base_ 36 is
    // window row 4.
    for (int y = next_out_row_; y < ready; ++y) starts_.push_back(column_weights_.start[y] - base_);
    lanczos::weighted_runs(window_.get(), bytes_, column_weights_, next_out_row_,
                           ready - next_out_row_, out_.data() + next_out_row_ * bytes_,
                           starts_.data());
    next_out_row_ = ready;
}

}  // namespace vantrel
