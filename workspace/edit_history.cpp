/*
 * Keeps done and undone edits as two stacks with the newest at the back; recording empties the
 * undone one.
 */
#include "workspace/edit_history.h"

#include <algorithm>
#include <utility>

namespace vantrel {

void EditHistory::record(ChainEdit edit)
{
    done_.push_back(std::move(edit));
    undone_.clear();
    const auto with_pictures = [](const ChainEdit& step) { return step.holds_pictures(); };
    if (static_cast<std::size_t>(std::count_if(done_.begin(), done_.end(), with_pictures)) <= kStepsWithPictures)
        return;
    const auto oldest = std::find_if(done_.begin(), done_.end(), with_pictures);
    // Edits are undone from the newest back, so those older than the dropped one go with it.
    done_.erase(done_.begin(), oldest + 1);
}

void EditHistory::clear()
{
    done_.clear();
    undone_.clear();
}

void EditHistory::step_back()
{
    // The caller makes sure done_ isn't empty, since back() on an empty container is undefined.
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
}

void EditHistory::step_forward()
{
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
}

ChainEdit EditHistory::take_last_done()
{
    ChainEdit edit = std::move(done_.back());
    done_.pop_back();
    return edit;
}

}  // namespace vantrel
