#include "application/run_program.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/memory_policy.h"
#include "platform/program.h"
#include "startup/command_line.h"
#include "startup/data_folder.h"
#include "startup/display_check.h"
#include "application/display_guard.h"
#include "application/early_start.h"
#include "application/font_configuration_preload.h"
#include "application/program_application.h"
#include "application/report_command.h"
#include "application/vantrel_app.h"
#include "application/window_surface_warmup.h"

namespace vantrel {

namespace {

// Makes the folder that holds the program's data the working directory:
// the one the program was started in when it holds it (a checkout's data/),
// otherwise the installed data folder. False, with the reason on stderr,
// when neither holds it.
bool enter_data_folder(const std::filesystem::path& started_in)
{
    try {
        const std::filesystem::path folder = choose_data_folder(
            started_in, installed_data_folder(executable_folder()), startup_data_files());
        if (folder != started_in)
            std::filesystem::current_path(folder);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantrel: cannot start: %s\n", error.what());
        return false;
    }
}

// What the command line asks for that needs no window: the exit status, or
// nothing when the window is to be shown.
std::optional<int> answer_command_line(const CommandLine& command, bool russian)
{
    switch (command.action) {
    case CommandLine::Action::help:
    case CommandLine::Action::version: {
        const std::string text =
            command.action == CommandLine::Action::help ? help_text(russian) : version_text();
        // A full disk or a closed pipe is a failure too.
        const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }
    case CommandLine::Action::report:
        return run_report(command.measurement_files, stdout, stderr);
    case CommandLine::Action::usage_error:
        std::fputs((usage_error_text(command, russian) + usage_text(russian)).c_str(), stderr);
        return 2;
    case CommandLine::Action::run:
        break;
    }
    return std::nullopt;
}

}  // namespace

int run_program(int argc, char* argv[], const std::function<void(VantrelApp&)>& before_show)
{
    keep_freed_memory_small();
    const bool russian =
        locale_is_russian(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    std::error_code no_folder;
    const std::filesystem::path started_in = std::filesystem::current_path(no_folder);
    // The first is the program's name, if the caller gave one at all.
    std::vector<std::string> arguments = program_arguments(argc, argv);
    if (!arguments.empty())
        arguments.erase(arguments.begin());
    const CommandLine command = parse_command_line(arguments, started_in);
    if (const std::optional<int> status = answer_command_line(command, russian))
        return *status;
    if (!enter_data_folder(started_in))
        return 1;
    if (const std::string message = no_display_message(display_environment(), russian);
        !message.empty()) {
        std::fputs(message.c_str(), stderr);
        return 1;
    }

    prepare_decoder_environment();
    // Read while the QApplication connects to the display; the first page
    // measures text.
    std::jthread font_configuration = start_reading_font_configuration();
    // Qt sees only the program's name: the arguments are the program's own,
    // and a picture named like a Qt option must not reach Qt as one.
    char fallback_name[] = "vantrel";
    int qt_argc = 1;
    char* qt_argv[] = {argc > 0 && argv[0] ? argv[0] : fallback_name, nullptr};
    DisplayOpenGuard display_guard(russian);
    ProgramApplication application(qt_argc, qt_argv);
    display_guard.release();
    const std::jthread picture_prefetch = start_picture_prefetch();
    if (font_configuration.joinable())
        font_configuration.join();
    try {
        // The decoder module loads when the workspace is first entered: the
        // title page and the workspace's first picture come from the
        // prefetch, so a program left on its title page doesn't carry it.
        VantrelApp window(command.options);
        if (before_show)
            before_show(window);
        // The native window first, so that its surface warms up while the
        // window is shown and mapped.
        window.winId();
        const std::jthread surface_warmup = warm_up_window_surface(window);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        // A page could not be built, usually because a data file is missing.
        std::fprintf(stderr, "vantrel: cannot start: %s\n", error.what());
        return 1;
    }
}

}  // namespace vantrel
