#pragma once

#include <cstddef>

class QWidget;

namespace vantrel {

// What the user chose when the program was about to close with
// measurements in the lesson's list that no export has written.
enum class UnexportedAnswer {
    export_them,  // export them first, then close
    discard,      // close without exporting
    stay,         // don't close
};

// Asks, in the interface's language; Escape and closing the question stay.
UnexportedAnswer ask_about_unexported(QWidget* parent, std::size_t unexported, bool english);

}  // namespace vantrel
