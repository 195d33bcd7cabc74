#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <semaphore>
#include <thread>
#include <vector>

namespace vantrel {

// Rows read on a thread of their own, a block ahead of the ones being used,
// so that a decoder that can't be hurried (GIF's LZW) never waits for what
// is done with its rows. Two blocks take turns: one is filled while the
// other is used.
class RowsAhead {
public:
    // `read` fills one row of row_bytes and returns false when it fails; it
    // is called at most `rows` times, in order, on the reading thread.
    RowsAhead(std::size_t row_bytes, int rows, std::function<bool(std::uint8_t*)> read);
    // Stops the reading thread and waits for it.
    ~RowsAhead();
    RowsAhead(const RowsAhead&) = delete;
    RowsAhead& operator=(const RowsAhead&) = delete;

    // The next row, valid until the next call; nullptr once a read failed.
    // Called at most `rows` times.
    const std::uint8_t* next();

private:
    static constexpr int kBlockRows = 64;
    struct Block {
        std::vector<std::uint8_t> bytes;
        int rows = 0;
        bool failed = false;
    };
    void read_all();

    std::size_t row_bytes_;
    int rows_;
    std::function<bool(std::uint8_t*)> read_;
    std::array<Block, 2> blocks_;
    // Blocks free to fill, and blocks filled: each handover goes through one
    // of them, which also publishes the block's contents.
    std::counting_semaphore<8> free_{2};
    std::counting_semaphore<8> filled_{0};
    std::atomic<bool> stopping_{false};
    int using_ = -1;    // the block being used, counted from the first
    int used_rows_ = 0;  // rows of it already handed out
    std::jthread reader_;  // last: it starts once everything above is ready
};

}  // namespace vantrel
