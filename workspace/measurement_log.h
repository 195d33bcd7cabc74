#pragma once

#include <cstddef>
#include <vector>

#include "measurement/measurement_record.h"

namespace vantrel {

// The measurements finished in this session, the lesson's list: each
// straightened and read chain is added once, in the order they were
// finished, and stays until it is removed or the program closes. Each
// entry keeps an id of its own (a view's rows refer to entries by it) and
// whether it has been exported, so that closing can ask about the rest.
class MeasurementLog {
public:
    struct Entry {
        int id = 0;
        MeasurementRecord record;
        bool exported = false;
    };

    // Adds a finished measurement; false when an entry already holds the
    // same chain on the same picture by the same student (the same chain
    // started again after an undo).
    bool add(MeasurementRecord record);
    // False when there is no such entry.
    bool remove(int id);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(int id) const;
    // How many entries no export has written yet.
    std::size_t unexported() const;
    // Every entry has been written by an export.
    void mark_exported();
    // Changes whenever an entry is added or removed: a view compares it with
    // the one it last showed.
    unsigned revision() const { return revision_; }

private:
    std::vector<Entry> entries_;
    int next_id_ = 1;
    unsigned revision_ = 0;
};

}  // namespace vantrel
