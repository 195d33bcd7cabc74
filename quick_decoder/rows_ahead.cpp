/*
 * Fills two alternating blocks of rows on a second thread and hands the rows out one at a time.
 * read_all() takes a permit from free_ before filling a block and gives one to filled_ after it.
 * next() does the reverse, and gives a block back only when asked for a row beyond it.
 */
#include "quick_decoder/rows_ahead.h"

#include <algorithm>
#include <utility>

namespace vantrel {

RowsAhead::RowsAhead(std::size_t row_bytes, int rows, std::function<bool(std::uint8_t*)> read)
    : row_bytes_(row_bytes), rows_(rows), read_(std::move(read)) {
    for (Block& block : blocks_) block.bytes.resize(row_bytes * std::size_t(std::min(rows, kBlockRows)));
    reader_ = std::jthread([this] { read_all(); });
}

RowsAhead::~RowsAhead() {
    // A reader waiting for a free block finds one, sees the stop and ends.
    stopping_ = true;
    // The stop is seen only between blocks, so the join can last for a whole block of read_ calls.
    free_.release(2);
}

void RowsAhead::read_all() {
    for (int first = 0, k = 0; first < rows_; first += kBlockRows, ++k) {
        free_.acquire();
        if (stopping_) return;
        Block& block = blocks_[k % 2];
        block.rows = std::min(kBlockRows, rows_ - first);
        block.failed = false;
        for (int r = 0; r < block.rows && !block.failed; ++r) {
            block.failed = !read_(block.bytes.data() + std::size_t(r) * row_bytes_);
        }
        filled_.release();
        if (block.failed) return;
    }
}

const std::uint8_t* RowsAhead::next() {
    if (using_ < 0 || used_rows_ == blocks_[using_ % 2].rows) {
        if (using_ >= 0) free_.release();  // that block may be filled again
        filled_.acquire();
        ++using_;
        used_rows_ = 0;
    }
    const Block& block = blocks_[using_ % 2];
    // Rows read before the failure in this block are withheld too; used_rows_ stays 0, so later
    // calls end here again.
    if (block.failed) return nullptr;
    return block.bytes.data() + std::size_t(used_rows_++) * row_bytes_;
}

}  // namespace vantrel
