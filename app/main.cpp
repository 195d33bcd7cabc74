#include <QApplication>
#include <cstdio>
#include <exception>

#include "app/vantrel_app.h"
#include "app/early_start.h"

int main(int argc, char* argv[])
{
    const std::jthread decoder_start = vantrel::start_decoder_early();
    QApplication application(argc, argv);
    try {
        vantrel::VantrelApp window;
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        // A page could not be built, usually because a data file is missing.
        std::fprintf(stderr, "vantrel: cannot start: %s\n", error.what());
        return 1;
    }
}
