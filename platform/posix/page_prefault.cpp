#include "platform/page_prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace vantrel {

bool prefault_for_writing(void* start, std::size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    if (bytes == 0)
        return true;
    // madvise takes whole pages from a page boundary.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + bytes;
    // Linux 5.14 and later: each page is faulted in as a write would, without
    // writing, so the memory's contents stay as they are.
    return madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
    (void)start;
    (void)bytes;
    return false;
#endif
}

}  // namespace vantrel
