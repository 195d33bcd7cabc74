/*
 * Runs the whole program as one callable function, with a hook between building the window and
 * showing it.
 */
#include "app/run_program.h"

#include <QApplication>
#include <cstdio>
#include <exception>

#include "app/early_start.h"
#include "app/first_paint.h"
#include "app/vantrel_app.h"

namespace vantrel {

int run_program(int argc, char* argv[], const std::function<void(VantrelApp&)>& before_show)
{
    prepare_decoder_environment();
    QApplication application(argc, argv);
    const std::jthread picture_prefetch = start_picture_prefetch();
    // The callback below holds a reference to this handle, so it must outlive the window.
    std::jthread decoder_preload;
    try {
        VantrelApp window;
        after_first_paint(&window, [&] { decoder_preload = start_decoder_preload(); });
        // Calling an empty std::function would throw. An exception from the hook itself also ends
        // in status 1.
        if (before_show)
            before_show(window);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        // A page could not be built, usually because a data file is missing.
        std::fprintf(stderr, "vantrel: cannot start: %s\n", error.what());
        return 1;
    }
}

}  // namespace vantrel
