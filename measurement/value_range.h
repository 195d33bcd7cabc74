#pragma once

namespace vantrel {

// A closed range of values, low <= high.
struct Range {
    double low = 0.0;
    double high = 0.0;
    friend bool operator==(const Range&, const Range&) = default;
};

}  // namespace vantrel
