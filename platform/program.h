#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

// The running program's own executable file, symbolic links resolved, or
// an empty path when the system does not tell.
std::filesystem::path running_program();

// The program's command-line arguments as UTF-8, its own name first. On
// Windows, when argv holds the process's own, they are taken from the wide
// command line instead (argv there is in the ANSI code page, which loses
// every letter outside it); otherwise they are argv as given.
std::vector<std::string> program_arguments(int argc, char** argv);

// Whether a window needs a display named in the environment (DISPLAY or
// WAYLAND_DISPLAY): on X11 and Wayland desktops, not on Windows or macOS,
// whose desktop is always there for a program started on it.
bool windows_need_a_named_display();

}  // namespace vantrel
