// The command line's pictures reach the window: run_program, as main()
// runs it, started in the data folder with picture names among its
// arguments, hands them to the window made absolute, and keeps them away
// from Qt. A plain main(), as run_program makes the QApplication itself.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "application/run_program.h"
#include "application/vantrel_app.h"

namespace {

int failures = 0;

void expect(bool condition, const std::string& what)
{
    if (!condition) {
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        ++failures;
    }
}

}  // namespace

int main(int, char* argv[])
{
    namespace fs = std::filesystem;
    const fs::path data(VANTREL_DATA_DIR);
    fs::current_path(data);  // as scripts/run.sh starts it

    std::vector<std::string> arguments{argv[0], "pics/flower.jpg", "/srv/photos/oak.png", "--",
                                       "-reverse"};
    std::vector<char*> argv_copy;
    for (std::string& argument : arguments)
        argv_copy.push_back(argument.data());
    argv_copy.push_back(nullptr);

    bool shown = false;
    std::vector<fs::path> pictures;
    QStringList qt_arguments;
    const int status = vantrel::run_program(int(arguments.size()), argv_copy.data(),
                                            [&](vantrel::VantrelApp& window) {
                                                shown = true;
                                                pictures = window.options().pictures;
                                                qt_arguments = QCoreApplication::arguments();
                                                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                                            });

    expect(status == 0, "run_program returned " + std::to_string(status));
    expect(shown, "the window was never built");
    const std::vector<fs::path> expected{data / "pics/flower.jpg", "/srv/photos/oak.png", data / "-reverse"};
    expect(pictures == expected, "the window was handed " + std::to_string(pictures.size()) +
                                     " pictures, not the three absolute names");
    for (const fs::path& picture : pictures)
        std::printf("picture: %s\n", picture.c_str());
    // "-reverse" is a Qt option; Qt must not have seen it (nor anything else).
    expect(qt_arguments.size() == 1, "Qt saw the arguments: " + qt_arguments.join(' ').toStdString());
    expect(fs::current_path() == data, "the working directory moved away from the data folder");

    std::printf(failures ? "%d check(s) failed\n" : "the window has the command line's pictures\n", failures);
    return failures ? 1 : 0;
}
