/*
 * Starts the program and returns the event loop's status, or 1 if building the window throws.
 */
#include <QApplication>
#include <cstdio>
#include <exception>

#include "app/early_start.h"
#include "app/first_paint.h"
#include "app/vantrel_app.h"

int main(int argc, char* argv[])
{
    vantrel::prepare_decoder_environment();
    QApplication application(argc, argv);
    const std::jthread picture_prefetch = vantrel::start_picture_prefetch();
    // Declared outside the try block so that it outlives the window, whose paint callback assigns
    // to it by reference. Its destructor joins the thread.
    std::jthread decoder_preload;
    try {
        vantrel::VantrelApp window;
        vantrel::after_first_paint(&window, [&] { decoder_preload = vantrel::start_decoder_preload(); });
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        // A page could not be built, usually because a data file is missing.
        std::fprintf(stderr, "vantrel: cannot start: %s\n", error.what());
        return 1;
    }
}
