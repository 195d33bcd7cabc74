// Cold start to the first painted title page.
//   startup_bench LAUNCH_EPOCH_SECONDS
// Runs the program exactly as its main() does (run it in data/) and prints
// "startup_ms <t>": the time from LAUNCH_EPOCH_SECONDS (the launcher's wall
// clock just before it started this process, e.g. bash's $EPOCHREALTIME) to
// the moment the first paint of the title page has been delivered and
// flushed to the window. Process start, dynamic loading, Qt's start-up and
// the pages' construction all fall inside it. It then exits without tearing
// the window down.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "application/first_paint.h"
#include "widgets/page.h"
#include "application/run_program.h"
#include "application/vantrel_app.h"

namespace {

double epoch_seconds_now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    const double launched = argc > 1 ? std::atof(argv[1]) : epoch_seconds_now();
    // The launch time is this benchmark's own argument, not the program's.
    return vantrel::run_program(1, argv, [launched](vantrel::VantrelApp& window) {
        vantrel::after_first_paint(window.frames.at(QStringLiteral("StartPage")), [launched] {
            std::printf("startup_ms %.2f\n", 1000.0 * (epoch_seconds_now() - launched));
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
}
