#pragma once

// How the cold-start benches report: "startup_ms <t>", the time from the
// launcher's wall clock (their first argument, e.g. bash's $EPOCHREALTIME,
// taken just before the process started) to the moment the first paint of
// a widget has been delivered and flushed to its window; then they exit at
// once, without tearing the window down.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "application/first_paint.h"

namespace vantrel::bench {

inline double epoch_seconds_now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The launcher's clock, or now when none was given.
inline double launch_seconds(int argc, char* argv[])
{
    return argc > 1 ? std::atof(argv[1]) : epoch_seconds_now();
}

inline void report_first_paint(QWidget* widget, double launched)
{
    after_first_paint(widget, [launched] {
        std::printf("startup_ms %.2f\n", 1000.0 * (epoch_seconds_now() - launched));
        std::fflush(stdout);
        std::_Exit(0);
    });
}

}  // namespace vantrel::bench
