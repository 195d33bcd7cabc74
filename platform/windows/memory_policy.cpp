#include "platform/memory_policy.h"

namespace vantrel {

// The Windows heap returns large blocks to the system by itself.
void keep_freed_memory_small() {}

}  // namespace vantrel
