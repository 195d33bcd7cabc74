#pragma once

#include <string>

namespace vantrel {

// Before Qt starts: whether there is anywhere to show the window. Without
// a display Qt would end the program with an abort and a core dump; the
// program says what is missing and how to get it instead, in one line.

// The environment variables that decide it (null when unset).
struct DisplayEnvironment {
    const char* qt_platform = nullptr;      // QT_QPA_PLATFORM
    const char* display = nullptr;          // DISPLAY
    const char* wayland_display = nullptr;  // WAYLAND_DISPLAY
    // False where the desktop needs none of them (Windows, macOS).
    bool named_display_needed = true;
};

DisplayEnvironment display_environment();

// "vantrel: no display ...\n" when no display is named and the Qt platform
// asked for is not one that needs none (offscreen, vnc, linuxfb, ...);
// an empty string when the window can be tried.
std::string no_display_message(const DisplayEnvironment& environment, bool russian);

// "vantrel: cannot open the display ...\n": a display is named, but Qt could
// not open it. `reason` is Qt's own account, if any (one line is kept).
std::string unopenable_display_message(const DisplayEnvironment& environment,
                                       const std::string& reason, bool russian);

}  // namespace vantrel
