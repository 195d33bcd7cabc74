#pragma once

#include <thread>

class QWidget;

namespace vantrel {

// Call once a top-level window has its native window (winId()), before it
// is first shown. Gives the window's drawing surface the size it will be
// painted at (a maximised window's is its screen's free area) and has the
// system give that memory its pages on a thread of its own while the window
// is shown and mapped: the first paint then writes into memory that is
// ready instead of stopping for thousands of page faults. The surface keeps
// that memory when it later takes the window's exact size. Nothing is
// started for a surface that already has a size, or whose memory isn't an
// image. The returned thread touches no Qt object.
std::jthread warm_up_window_surface(QWidget& window);

}  // namespace vantrel
