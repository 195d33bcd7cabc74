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
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/early_start.h"
#include "app/vantrel_app.h"
#include "pages/start_page.h"

namespace {

double epoch_seconds_now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Waits for the first paint event delivered to the title page or anything on
// it; once the event loop comes round again the painted frame has been flushed.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* page, double launched) : page_(page), launched_(launched) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
            (watched == page_ || page_->isAncestorOf(static_cast<QWidget*>(watched)))) {
            seen_ = true;
            QTimer::singleShot(0, [this] {
                std::printf("startup_ms %.2f\n", 1000.0 * (epoch_seconds_now() - launched_));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget* page_;
    double launched_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    const double launched = argc > 1 ? std::atof(argv[1]) : epoch_seconds_now();
    const std::jthread decoder_start = vantrel::start_decoder_early();
    QApplication application(argc, argv);
    try {
        vantrel::VantrelApp window;
        FirstPaint watcher(window.frames.at(QStringLiteral("StartPage")), launched);
        application.installEventFilter(&watcher);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: cannot start: %s\n", error.what());
        return 1;
    }
}
