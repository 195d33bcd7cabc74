#include "analysis/coefficient_reading.h"
#include "analysis/reading_texts.h"
#include "workspace/workspace.h"

namespace vantrel {

// Works out what the coefficient says about the straightened chain and
// shows it beside the values; a chain without a coefficient shows nothing.
void Workspace::reading_phase()
{
    auto& s = state_;
    s.reading_state = false;
    s.reading = coefficient_figures(s.lengths, chance_);
    if (s.reading->verdict == Verdict::none)
        ui_.clear_reading();
    else
        ui_.show_reading(reading_display(*s.reading));
}

}  // namespace vantrel
