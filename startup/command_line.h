#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

// What the command line hands to the window.
struct ProgramOptions {
    // Picture files named on the command line, in order, each made absolute
    // against the folder the program was started in (the program may change
    // its working directory to its data folder later).
    std::vector<std::filesystem::path> pictures;

    bool operator==(const ProgramOptions&) const = default;
};

// `vantrel [OPTION]... [PICTURE]...` or `vantrel --report FILE...`, read
// before anything needs a display.
struct CommandLine {
    enum class Action { run, help, version, report, usage_error };
    Action action = Action::run;
    ProgramOptions options;
    // report only: the measurement files, as they were typed. They are
    // read before anything changes the working directory, so relative
    // names need not be made absolute, and the report names them as given.
    std::vector<std::string> measurement_files;
    // Whether --report was given: the names are measurement files.
    bool report = false;
    // usage_error only: the argument that is not understood (an unknown
    // option, or an empty name); empty with no_files.
    std::string bad_argument;
    // usage_error only: --report was given without a file.
    bool no_files = false;
};

// Reads the arguments after the program's name, left to right: the first
// --help/-h or --version/-V decides unless an unknown option or an empty
// name comes before it; after "--" every argument is a name. A lone "-"
// is a name. With --report anywhere before "--", every name is a
// measurement file to report on; otherwise the names are pictures, and
// relative ones are taken from `started_in`.
CommandLine parse_command_line(const std::vector<std::string>& arguments,
                               const std::filesystem::path& started_in);

// Whether the user's locale asks for Russian: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides (POSIX order).
bool locale_is_russian(const char* lc_all, const char* lc_messages, const char* lang);

// The texts the command line prints, in Russian or English. Each ends with
// a newline.
std::string usage_text(bool russian);
std::string help_text(bool russian);
std::string version_text();
// The one-line report of a usage error, "vantrel: ..." and a newline.
std::string usage_error_text(const CommandLine& command, bool russian);

}  // namespace vantrel
