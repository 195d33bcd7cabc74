// Cold start to the first painted title page.
//   startup_bench LAUNCH_EPOCH_SECONDS
// Builds the window exactly as the program's main() does (run it in data/),
// shows it and prints "startup_ms <t>": the time from LAUNCH_EPOCH_SECONDS (the
// launcher's wall clock just before it started this process, e.g. bash's
// $EPOCHREALTIME) to the moment the first paint of the title page has been
// delivered and flushed to the window. Process start, dynamic loading, Qt's
// start-up and the pages' construction all fall inside it. It then exits
// without tearing the window down.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/early_start.h"
#include "app/first_paint.h"
#include "app/page.h"
#include "app/vantrel_app.h"

namespace {

double epoch_seconds_now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    const double launched = argc > 1 ? std::atof(argv[1]) : epoch_seconds_now();
    vantrel::prepare_decoder_environment();
    QApplication application(argc, argv);
    const std::jthread picture_prefetch = vantrel::start_picture_prefetch();
    std::jthread decoder_preload;
    try {
        vantrel::VantrelApp window;
        vantrel::after_first_paint(&window, [&] { decoder_preload = vantrel::start_decoder_preload(); });
        vantrel::after_first_paint(window.frames.at(QStringLiteral("StartPage")), [launched] {
            std::printf("startup_ms %.2f\n", 1000.0 * (epoch_seconds_now() - launched));
            std::fflush(stdout);
            std::_Exit(0);
        });
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: cannot start: %s\n", error.what());
        return 1;
    }
}
