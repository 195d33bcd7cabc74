#pragma once

#include <string>

namespace vantrel {

// What the user is told when something fails: a sentence in the interface's
// language, and apart from it the failing library's own words, untranslated
// (empty when there are none), for whoever wants to know more. Both are
// plain text: a file name in them is shown as it is, never as markup.
struct FailureText {
    std::string message;
    std::string detail;
    friend bool operator==(const FailureText&, const FailureText&) = default;
};

// Several failures told at once: each message and each detail on a line of
// its own.
void append_failure(FailureText& all, const FailureText& one);

}  // namespace vantrel
