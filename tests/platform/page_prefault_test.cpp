/*
 * Maps fresh anonymous shared memory and counts, through mincore, how many of its pages have a
 * frame before and after prefault_for_writing runs over a range. On writable memory the range must
 * gain its frames and keep the bytes written earlier; on read-only memory the call must report
 * failure and bring nothing in. Frames are counted before a check reads the bytes, because reading
 * a page can give it a frame too.
 */
#include <gtest/gtest.h>

#include "platform/page_prefault.h"

#if defined(__linux__)
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace vantrel {
namespace {

// Shared memory, as a window's drawing surface is, mapped fresh: no page
// has a frame until it is touched.
class SharedPages {
public:
    SharedPages(std::size_t pages, int protection)
        : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))), bytes_(pages * page_)
    {
        memory_ = mmap(nullptr, bytes_, protection, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    }
    ~SharedPages()
    {
        if (memory_ != MAP_FAILED)
            munmap(memory_, bytes_);
    }
    bool mapped() const { return memory_ != MAP_FAILED; }
    unsigned char* bytes() const { return static_cast<unsigned char*>(memory_); }
    std::size_t page() const { return page_; }
    std::size_t resident_pages() const
    {
        std::vector<unsigned char> resident(bytes_ / page_);
        if (mincore(memory_, bytes_, resident.data()) != 0)
            return 0;
        std::size_t count = 0;
        // mincore reports residency in the lowest bit of a page's byte and leaves the other bits
        // undefined.
        for (unsigned char flag : resident)
            count += flag & 1;
        return count;
    }

private:
    std::size_t page_;
    std::size_t bytes_;
    void* memory_ = MAP_FAILED;
};

TEST(PagePrefault, GivesEveryPageOfARangeNotOnAPageBoundaryAFrameKeepingWhatItHolds)
{
    SharedPages memory(16, PROT_READ | PROT_WRITE);
    ASSERT_TRUE(memory.mapped());
    std::memcpy(memory.bytes() + 5 * memory.page() + 7, "kept", 4);
    ASSERT_EQ(memory.resident_pages(), 1u);

    // From inside the second page to inside the eleventh.
    ASSERT_TRUE(prefault_for_writing(memory.bytes() + memory.page() + 100, 9 * memory.page()));
    // The range starts 100 bytes into page 1, counted from 0, and ends 100 bytes into page 10,
    // which makes ten pages with page 5 among them.
    EXPECT_EQ(memory.resident_pages(), 10u);
    EXPECT_EQ(std::memcmp(memory.bytes() + 5 * memory.page() + 7, "kept", 4), 0);
    EXPECT_EQ(memory.bytes()[memory.page() + 99], 0);
}

TEST(PagePrefault, LeavesMemoryThatCantBeWrittenAsItIs)
{
    SharedPages memory(4, PROT_READ);
    ASSERT_TRUE(memory.mapped());
    EXPECT_FALSE(prefault_for_writing(memory.bytes(), 4 * memory.page()));
    EXPECT_EQ(memory.resident_pages(), 0u);
    EXPECT_TRUE(prefault_for_writing(memory.bytes(), 0));
}

}  // namespace
}  // namespace vantrel
#endif
