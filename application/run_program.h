#pragma once

#include <functional>

namespace vantrel {

class VantrelApp;

// The program from start to end: the command line (--help and --version
// print and return 0, --report prints its table and returns 0 or 1, a
// usage error returns 2; none of these needs a display or changes the
// working directory), the data folder made the working directory, the
// check for a display, the decoder's environment, the QApplication, the
// start-up picture prefetch, the window, the decoder loaded once the
// window has been painted, and the event loop. Missing data, no usable
// display, or a page that can't be built end it with status 1 and one line
// on stderr. `before_show`, when given, sees the built window just before
// it is shown.
int run_program(int argc, char* argv[],
                const std::function<void(VantrelApp&)>& before_show = {});

}  // namespace vantrel
