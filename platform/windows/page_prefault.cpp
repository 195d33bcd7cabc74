#include "platform/page_prefault.h"

namespace vantrel {

// No such call is used here: the memory takes its pages as it is written.
bool prefault_for_writing(void*, std::size_t)
{
    return false;
}

}  // namespace vantrel
