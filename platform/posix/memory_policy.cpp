#include "platform/memory_policy.h"

#include <cstddef>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vantrel {

void keep_freed_memory_small()
{
#if defined(__GLIBC__)
    // Pictures (a megabyte and up) get pages of their own, returned when
    // freed; glibc would otherwise raise this threshold after the first
    // large free and keep every later picture's memory in its heap.
    constexpr int kOwnPagesFrom = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kOwnPagesFrom);
    // A pool per core would keep what each decode thread once freed.
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace vantrel
