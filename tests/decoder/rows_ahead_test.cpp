// Rows read a block ahead on a thread of their own come out whole and in
// order, a failed read ends them, and a user that stops early neither waits
// for the rest nor leaves the reader blocked.

#include "quick_decoder/rows_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

namespace vantrel {
namespace {

constexpr std::size_t kRowBytes = 5;

// Fills each row with its own number.
struct NumberedRows {
    std::atomic<int> reads{0};
    int fail_at = -1;
    bool operator()(std::uint8_t* row) {
        const int n = reads++;
        if (n == fail_at) return false;
        std::memset(row, n & 0xff, kRowBytes);
        return true;
    }
};

TEST(RowsAhead, EveryRowComesWholeAndInOrder) {
    // Fewer rows than a block, exactly one, one more, and several with a
    // part-filled last block.
    for (int rows : {1, 63, 64, 65, 200}) {
        NumberedRows source;
        RowsAhead ahead(kRowBytes, rows, [&](std::uint8_t* row) { return source(row); });
        for (int y = 0; y < rows; ++y) {
            const std::uint8_t* row = ahead.next();
            ASSERT_NE(row, nullptr) << rows << " rows, row " << y;
            for (std::size_t i = 0; i < kRowBytes; ++i) ASSERT_EQ(row[i], y & 0xff) << rows << " rows, row " << y;
        }
        EXPECT_EQ(source.reads, rows);
    }
}

TEST(RowsAhead, AFailedReadEndsTheRowsAndNothingIsReadAfterIt) {
    NumberedRows source;
    source.fail_at = 100;
    {
        RowsAhead ahead(kRowBytes, 300, [&](std::uint8_t* row) { return source(row); });
        int given = 0;
        while (ahead.next()) ++given;
        // The rows of the blocks before the failure, none of its own.
        EXPECT_EQ(given, 64);
    }
    EXPECT_EQ(source.reads, 101);
}

TEST(RowsAhead, StoppingEarlyEndsTheReaderWithoutReadingEverything) {
    for (int taken : {0, 1, 64, 130}) {
        NumberedRows source;
        {
            RowsAhead ahead(kRowBytes, 100000, [&](std::uint8_t* row) { return source(row); });
            for (int y = 0; y < taken; ++y) ASSERT_NE(ahead.next(), nullptr);
        }  // must return: the reader waits for a free block at most
        // At most the blocks in use and the two ahead of them.
        EXPECT_LE(source.reads, taken + 3 * 64) << taken;
    }
}

}  // namespace
}  // namespace vantrel
