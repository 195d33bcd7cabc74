#pragma once

#include <functional>

namespace vantrel {

class VantrelApp;

// The program from start to end: the decoder's environment, the
// QApplication, the start-up picture prefetch, the window, the decoder
// loaded once the window has been painted, and the event loop. A page that
// can't be built ends it with status 1 and the reason on stderr.
// `before_show`, when given, sees the built window just before it is shown.
int run_program(int argc, char* argv[],
                const std::function<void(VantrelApp&)>& before_show = {});

}  // namespace vantrel
