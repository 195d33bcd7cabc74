#pragma once

#include <cstddef>
#include <optional>

namespace vantrel {

// Whether the chain's markers show their numbers. Until the user chooses,
// they do once the chain is too long to count by eye (more than
// kNumberedAbove points) or the picture is zoomed; a toggle turns over what
// is shown at that moment, and from then on the user's choice holds for the
// rest of the session, through resets and new chains alike: it is how they
// like to see the markers, not part of a chain, so undoing or redoing a
// reset leaves it alone.
class MarkerNumbers {
public:
    static constexpr std::size_t kNumberedAbove = 10;

    bool shown(std::size_t points, bool zoomed) const;
    void toggle(std::size_t points, bool zoomed);
    // Whether the user has chosen, so the default no longer applies.
    bool chosen() const { return choice_.has_value(); }

private:
    std::optional<bool> choice_;
};

}  // namespace vantrel
