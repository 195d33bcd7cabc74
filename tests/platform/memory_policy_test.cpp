#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/memory_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vantrel {
namespace {

#if defined(__GLIBC__)
// Bytes the C library holds in pages of their own (given back when freed).
std::size_t own_pages_bytes()
{
    return mallinfo2().hblkhd;
}

// A picture-sized block freed, then another: without the policy glibc raises
// its threshold at the first free and serves the second from its heap, where
// it stays after being freed.
TEST(MemoryPolicy, PictureSizedBlocksKeepPagesOfTheirOwnAfterOneIsFreed)
{
    keep_freed_memory_small();
    constexpr std::size_t kPicture = 3u << 20;  // a working copy's size
    for (int round = 0; round < 2; ++round) {
        const std::size_t before = own_pages_bytes();
        void* block = std::malloc(kPicture);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kPicture);
        EXPECT_GE(own_pages_bytes(), before + kPicture) << "round " << round;
        std::free(block);
        EXPECT_EQ(own_pages_bytes(), before) << "round " << round;
    }
}
#endif

}  // namespace
}  // namespace vantrel
