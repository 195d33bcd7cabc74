/*
 * Until a toggle stores the opposite of what is shown, length and zoom decide.
 */
#include "workspace/marker_numbers.h"

namespace vantrel {

bool MarkerNumbers::shown(std::size_t points, bool zoomed) const
{
    return choice_.value_or(points > kNumberedAbove || zoomed);
}

void MarkerNumbers::toggle(std::size_t points, bool zoomed)
{
    choice_ = !shown(points, zoomed);
}

}  // namespace vantrel
