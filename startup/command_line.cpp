#include "startup/command_line.h"

#include <string_view>

namespace vantrel {

namespace {

namespace fs = std::filesystem;

// `name` taken from `started_in` when relative, without the "." steps and
// doubled slashes a typed name may carry. ".." is kept: through a symbolic
// link it does not lead where dropping a step would.
fs::path absolute_picture(const std::string& name, const fs::path& started_in)
{
    const fs::path given(name);
    const fs::path joined = given.is_absolute() ? given : started_in / given;
    fs::path clean;
    for (const fs::path& part : joined) {
        if (part != "." && !part.empty())
            clean /= part;
    }
    return clean;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments, const fs::path& started_in)
{
    CommandLine command;
    bool options_ended = false;
    for (const std::string& argument : arguments) {
        const bool option = !options_ended && argument.size() > 1 && argument[0] == '-';
        if (option && argument == "--") {
            options_ended = true;
        } else if (option && (argument == "--help" || argument == "-h")) {
            command.action = CommandLine::Action::help;
            return command;
        } else if (option && (argument == "--version" || argument == "-V")) {
            command.action = CommandLine::Action::version;
            return command;
        } else if (option || argument.empty()) {
            command.action = CommandLine::Action::usage_error;
            command.bad_argument = argument;
            return command;
        } else {
            command.options.pictures.push_back(absolute_picture(argument, started_in));
        }
    }
    return command;
}

bool locale_is_russian(const char* lc_all, const char* lc_messages, const char* lang)
{
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value && *value)
            return std::string_view(value).starts_with("ru");
    }
    return false;
}

std::string usage_text(bool russian)
{
    return russian ? "Использование: vantrel [ПАРАМЕТР]... [ФОТО]...\n"
                   : "Usage: vantrel [OPTION]... [PICTURE]...\n";
}

std::string help_text(bool russian)
{
    if (russian) {
        return usage_text(true) +
               "Вантрель измеряет, насколько равномерно расположены элементы природной\n"
               "структуры: отметьте по точке на каждом элементе фотографии и нажмите «Старт».\n"
               "\n"
               "  ФОТО            файлы фотографий для работы\n"
               "  -h, --help      показать эту справку и выйти\n"
               "  -V, --version   показать версию и выйти\n"
               "  --              конец параметров: дальше только имена фотографий\n"
               "\n"
               "Подробнее: man vantrel\n";
    }
    return usage_text(false) +
           "Vantrel measures how regularly the features of a natural structure are\n"
           "spaced: click one point on each feature of a photograph and press Start.\n"
           "\n"
           "  PICTURE         photograph files to work on\n"
           "  -h, --help      show this help and exit\n"
           "  -V, --version   show the version and exit\n"
           "  --              end of options: every later argument is a picture\n"
           "\n"
           "More: man vantrel\n";
}

std::string version_text()
{
    return "vantrel " VANTREL_VERSION "\n";
}

std::string usage_error_text(const CommandLine& command, bool russian)
{
    if (command.bad_argument.empty())
        return russian ? "vantrel: пустое имя фотографии\n" : "vantrel: empty picture name\n";
    return (russian ? "vantrel: неизвестный параметр " : "vantrel: unknown option ") +
           command.bad_argument + "\n";
}

}  // namespace vantrel
