#pragma once

#include <functional>

class QWidget;

namespace vantrel {

// Calls `then` once, when the event loop comes round after the first paint
// of `widget` or of anything on it, by which time the painted frame has been
// flushed to the window.
void after_first_paint(QWidget* widget, std::function<void()> then);

}  // namespace vantrel
