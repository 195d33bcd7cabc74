#pragma once

#include <cstddef>

namespace vantrel {

// Has the system give every page of the memory from `start` for `bytes` a
// frame now, ready for writing, in one call: the first writes into it then
// don't each stop for a page fault. What the memory holds is left as it is.
// False where the system can't (no such call, or memory not mapped or not
// writable); the memory is then as it was, and works as it would have.
bool prefault_for_writing(void* start, std::size_t bytes);

}  // namespace vantrel
