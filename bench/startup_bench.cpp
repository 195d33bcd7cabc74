// Cold start to the first painted title page.
//   startup_bench LAUNCH_EPOCH_SECONDS
// Runs the program exactly as its main() does (run it in data/) and prints
// "startup_ms <t>" (bench/first_paint_report.h). Process start, dynamic
// loading, Qt's start-up and the pages' construction all fall inside it.
#include "bench/first_paint_report.h"
#include "widgets/page.h"
#include "application/run_program.h"
#include "application/vantrel_app.h"

int main(int argc, char* argv[])
{
    const double launched = vantrel::bench::launch_seconds(argc, argv);
    // The launch time is this benchmark's own argument, not the program's.
    return vantrel::run_program(1, argv, [launched](vantrel::VantrelApp& window) {
        vantrel::bench::report_first_paint(window.frames.at(QStringLiteral("StartPage")), launched);
    });
}
