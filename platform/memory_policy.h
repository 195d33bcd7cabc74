#pragma once

namespace vantrel {

// How the C library hands memory out and takes it back, set once at the
// start, before any thread: the program holds a few large pictures at a
// time and frees them whole, so memory freed is given back to the system
// at once instead of kept for later, and threads share few pools. Where the
// C library has no such settings this does nothing.
void keep_freed_memory_small();

}  // namespace vantrel
