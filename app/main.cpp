#include <QApplication>
#include <cstdio>
#include <exception>

#include "app/vantrel_app.h"

int main(int argc, char* argv[])
{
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
