/*
 * Feeds rows through the block average into the stretching sink, or straight into the sink when
 * shrink is 1.
 */
#include "quick_decoder/shrinking_stretch.h"

namespace vantrel {

// Width 10 at shrink 4 gives 3 columns, but the sink is told they cover 2.5.
ShrinkingStretch::ShrinkingStretch(int width, int height, int shrink, int out_width, int out_height)
    : shrink_(shrink), box_(width, shrink),
      sink_(box_.out_width(), box_.out_height(height), double(width) / shrink, double(height) / shrink,
            out_width, out_height)
{
}

void ShrinkingStretch::add(const std::uint8_t* row)
{
    if (shrink_ == 1)
        sink_.add(row);
    else if (const std::uint8_t* shrunk = box_.add(row))
        sink_.add(shrunk);
}

std::vector<std::uint8_t> ShrinkingStretch::finish()
{
    if (const std::uint8_t* shrunk = box_.finish())
        sink_.add(shrunk);
    return sink_.finish();
}

}  // namespace vantrel
