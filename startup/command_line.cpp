/*
 * Turns the argument list into one CommandLine value and supplies the texts printed in answer to
 * it. The arguments are gone through twice: a first scan settles what the names mean, then a walk
 * gathers them and leaves at once on help, version or an error. Only a walk that reaches the end
 * stores the names, as typed for a report or made absolute for pictures. usage_error_text later
 * picks its wording from the fields the parser filled. Nothing here prints; the texts are returned
 * as strings.
 */
#include "startup/command_line.h"

#include <string_view>

#include "platform/path_text.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

// `name` taken from `started_in` when relative, without the "." steps and
// doubled slashes a typed name may carry. ".." is kept: through a symbolic
// link it does not lead where dropping a step would.
fs::path absolute_picture(const std::string& name, const fs::path& started_in)
{
    const fs::path given = path_from_text(name);
    const fs::path joined = given.is_absolute() ? given : started_in / given;
    fs::path clean;
    // The root "/" is itself the first part, so the rebuilt path stays absolute; an empty part
    // comes from a trailing slash. "./pics//a.jpg" started in /home/u becomes /home/u/pics/a.jpg.
    for (const fs::path& part : joined) {
        if (part != "." && !part.empty())
            clean /= part;
    }
    return clean;
}

// Whether --report is given as an option: it decides what every name means,
// wherever it stands among them.
bool asks_for_report(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        // A "--report" after "--" is a file name, so the scan has to stop here.
        if (argument == "--")
            return false;
        if (argument == "--report")
            return true;
    }
    return false;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments, const fs::path& started_in)
{
    CommandLine command;
    // Set before the walk, so that even an early return with an error carries it; usage_error_text
    // words an empty name by it.
    command.report = asks_for_report(arguments);
    std::vector<std::string> names;
    bool options_ended = false;
    for (const std::string& argument : arguments) {
        // The size test makes a lone "-" a name and keeps an empty argument from being indexed.
        const bool option = !options_ended && argument.size() > 1 && argument[0] == '-';
        if (option && argument == "--") {
            // The first "--" is dropped; a second one is no longer an option and is kept as a
            // name.
            options_ended = true;
        } else if (option && argument == "--report") {
            // What the names are is settled above.
        } else if (option && (argument == "--help" || argument == "-h")) {
            command.action = CommandLine::Action::help;
            return command;
        } else if (option && (argument == "--version" || argument == "-V")) {
            command.action = CommandLine::Action::version;
            return command;
        } else if (option || argument.empty()) {
            // An empty argument is refused even after "--". bad_argument is then empty as well,
            // which is how usage_error_text tells it from an unknown option.
            command.action = CommandLine::Action::usage_error;
            command.bad_argument = argument;
            return command;
        } else {
            names.push_back(argument);
        }
    }
    if (command.report) {
        command.action = names.empty() ? CommandLine::Action::usage_error : CommandLine::Action::report;
        // names must be looked at before the next line moves its contents away.
        command.no_files = names.empty();
        command.measurement_files = std::move(names);
        return command;
    }
    for (const std::string& name : names)
        command.options.pictures.push_back(absolute_picture(name, started_in));
    return command;
}

bool locale_is_russian(const char* lc_all, const char* lc_messages, const char* lang)
{
    // The first value that is set ends the search even when it is not Russian: LC_ALL=C with
    // LANG=ru_RU.UTF-8 gives false.
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value && *value)
            return std::string_view(value).starts_with("ru");
    }
    return false;
}

std::string usage_text(bool russian)
{
    return russian ? "Использование: vantrel [ПАРАМЕТР]... [ФОТО]...\n"
                     "          или: vantrel --report ФАЙЛ...\n"
                   : "Usage: vantrel [OPTION]... [PICTURE]...\n"
                     "  or:  vantrel --report FILE...\n";
}

std::string help_text(bool russian)
{
    if (russian) {
        return usage_text(true) +
               "Вантрель измеряет, насколько равномерно расположены элементы природной\n"
               "структуры: отметьте по точке на каждом элементе фотографии и нажмите «Старт».\n"
               "\n"
               "  ФОТО            файлы фотографий для работы\n"
               "  --report ФАЙЛ...\n"
               "                  без окна: таблица через табуляцию на stdout, по строке\n"
               "                  на файл результатов (CSV, как его сохраняет программа):\n"
               "                  file, segments, P, low, high, p, reading; о файле, который\n"
               "                  не прочесть, одна строка на stderr, и код завершения 1\n"
               "  -h, --help      показать эту справку и выйти\n"
               "  -V, --version   показать версию и выйти\n"
               "  --              конец параметров: дальше только имена файлов\n"
               "\n"
               "Подробнее: man vantrel\n";
    }
    return usage_text(false) +
           "Vantrel measures how regularly the features of a natural structure are\n"
           "spaced: click one point on each feature of a photograph and press Start.\n"
           "\n"
           "  PICTURE         photograph files to work on\n"
           "  --report FILE...\n"
           "                  without a window: a tab-separated table on stdout, a row\n"
           "                  per results file (CSV, as the program saves it): file,\n"
           "                  segments, P, low, high, p, reading; a file that can't be\n"
           "                  read gets one line on stderr, and the exit status is 1\n"
           "  -h, --help      show this help and exit\n"
           "  -V, --version   show the version and exit\n"
           "  --              end of options: every later argument is a file name\n"
           "\n"
           "More: man vantrel\n";
}

std::string version_text()
{
    // VANTREL_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    return "vantrel " VANTREL_VERSION "\n";
}

std::string usage_error_text(const CommandLine& command, bool russian)
{
    // This case comes first because bad_argument is empty here too, and the next test would report
    // an empty file name instead.
    if (command.no_files) {
        return russian ? "vantrel: для --report нужен хотя бы один файл измерений\n"
                       : "vantrel: --report needs at least one measurement file\n";
    }
    if (command.bad_argument.empty() && command.report)
        return russian ? "vantrel: пустое имя файла\n" : "vantrel: empty file name\n";
    if (command.bad_argument.empty())
        return russian ? "vantrel: пустое имя фотографии\n" : "vantrel: empty picture name\n";
    return (russian ? "vantrel: неизвестный параметр " : "vantrel: unknown option ") +
           command.bad_argument + "\n";
}

}  // namespace vantrel
