/*
 * Keeps the finished measurements in a vector in the order they came. Ids and the revision only
 * count upwards, so views can refer to an entry and notice a changed list without holding on to
 * the vector's elements.
 */
#include "workspace/measurement_log.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// Student and scale count too: the same points measured with another scale make a new entry.
bool same_measurement(const MeasurementRecord& a, const MeasurementRecord& b)
{
    return a.results.picture == b.results.picture && a.results.student == b.results.student &&
           a.results.photo_points == b.results.photo_points && a.results.scale == b.results.scale;
}

}  // namespace

bool MeasurementLog::add(MeasurementRecord record)
{
    if (std::any_of(entries_.begin(), entries_.end(),
                    [&record](const Entry& entry) { return same_measurement(entry.record, record); }))
        return false;
    // The id is used up only when an entry is really added, and is not given out again after a
    // removal.
    entries_.push_back({next_id_++, std::move(record), false});
    ++revision_;
    return true;
}

bool MeasurementLog::remove(int id)
{
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.id == id; });
    if (found == entries_.end())
        return false;
    entries_.erase(found);
    ++revision_;
    return true;
}

// The pointer is good only until the next add or remove, which may move the entries.
const MeasurementLog::Entry* MeasurementLog::find(int id) const
{
    for (const Entry& entry : entries_) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

std::size_t MeasurementLog::unexported() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.exported; }));
}

// The revision stays as it is, because the list's membership has not changed.
void MeasurementLog::mark_exported()
{
    for (Entry& entry : entries_)
        entry.exported = true;
}

}  // namespace vantrel
