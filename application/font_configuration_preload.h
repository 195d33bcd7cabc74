#pragma once

#include <thread>

namespace vantrel {

// Reads the desktop's font configuration (fontconfig's files and font
// caches) on a thread of its own while the window's thread connects to the
// display; join it before the first page is built. Qt's font database would
// otherwise read it at the first text a page measures, on the window's
// thread, and nothing in the QApplication's start needs it.
//
// Call after the environment is settled and before the QApplication is
// made. fontconfig reads the environment as it loads, so nothing may change
// the environment meanwhile: when the desktop handed the program a
// start-up notice (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN), which Qt takes
// out of the environment as it connects, this starts nothing and Qt reads
// the configuration as it always did. Nor does it where Qt's fonts don't
// come from fontconfig. The thread is joined when the handle goes.
std::jthread start_reading_font_configuration();

}  // namespace vantrel
