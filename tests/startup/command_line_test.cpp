// The command line: options, picture names made absolute, and the texts.

#include "startup/command_line.h"

#include <gtest/gtest.h>

#include "platform/path_text.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using Action = CommandLine::Action;

// One row of the table below: the arguments without the program's own name, and what parsing them
// must give. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct ParseCase {
    std::string name;
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> names;  // the pictures for run, the measurement files for report
    // Stays empty for two different errors, an empty name and a report without files, so it cannot
    // tell them apart; their texts are checked in CommandLineTexts.
    std::string bad_argument;        // for usage_error
};

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, GivesTheActionAndAbsolutePictures)
{
    const ParseCase& c = GetParam();
    const CommandLine command = parse_command_line(c.arguments, "/home/student/photos");
    EXPECT_EQ(command.action, c.action);
    // Compared for every action, so a bad option that comes after the deciding one must leave no
    // trace: "--help" followed by "--bogus" gives help and an empty bad_argument.
    EXPECT_EQ(command.bad_argument, c.bad_argument);
    if (c.action == Action::report)
        EXPECT_EQ(command.measurement_files, c.names);
    if (c.action != Action::run)
        return;  // the pictures are not used then
    // As text, with the system's separators written as '/' (the same text
    // but on Windows, whose separator is '\\').
    std::vector<std::string> pictures;
    for (const auto& picture : command.options.pictures) {
        std::string text = text_from_path(picture);
        std::replace(text.begin(), text.end(), static_cast<char>(std::filesystem::path::preferred_separator), '/');
        pictures.push_back(text);
    }
    // Order and repeats count: b.jpg, a.jpg, b.jpg must come out as three pictures, not sorted and
    // not reduced to two.
    EXPECT_EQ(pictures, c.names);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. A failure then shows the row's name instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

// The rows fix the rule that arguments are read from left to right and the first help, version or
// unknown option decides. "--report" does not decide at once: a later "--help" still wins, and
// names before it count as its files. After the first "--" everything is a name, even "--report"
// or another "--".
const ParseCase kParseCases[] = {
    {"Nothing", {}, Action::run, {}, ""},
    {"Help", {"--help"}, Action::help, {}, ""},
    {"ShortHelp", {"-h"}, Action::help, {}, ""},
    {"Version", {"--version"}, Action::version, {}, ""},
    {"ShortVersion", {"-V"}, Action::version, {}, ""},
    {"HelpAfterPictures", {"a.jpg", "--help"}, Action::help, {}, ""},
    {"FirstOfHelpAndVersionWins", {"--version", "--help"}, Action::version, {}, ""},
    {"UnknownOption", {"--verbose"}, Action::usage_error, {}, "--verbose"},
    {"UnknownShortOption", {"-x", "a.jpg"}, Action::usage_error, {}, "-x"},
    // Qt's own options are not the program's.
    {"QtOption", {"-platform", "offscreen"}, Action::usage_error, {}, "-platform"},
    {"OptionWithValue", {"--help=all"}, Action::usage_error, {}, "--help=all"},
    {"ErrorBeforeHelp", {"--bogus", "--help"}, Action::usage_error, {}, "--bogus"},
    {"HelpBeforeError", {"--help", "--bogus"}, Action::help, {}, ""},
    {"EmptyName", {"a.jpg", ""}, Action::usage_error, {}, ""},
    {"RelativePictures",
     {"stem.jpg", "rings/oak.png"},
     Action::run,
     {"/home/student/photos/stem.jpg", "/home/student/photos/rings/oak.png"},
     ""},
    {"AbsolutePictureKept", {"/srv/pics/leaf.jpg"}, Action::run, {"/srv/pics/leaf.jpg"}, ""},
    {"DotStepsAndDoubledSlashesDropped",
     {"./a.jpg", "b//./c.jpg", "/x//y.png"},
     Action::run,
     {"/home/student/photos/a.jpg", "/home/student/photos/b/c.jpg", "/x/y.png"},
     ""},
    // Through a symbolic link ".." does not lead where dropping a step would.
    {"ParentStepsKept", {"../other/d.jpg"}, Action::run, {"/home/student/photos/../other/d.jpg"}, ""},
    {"CyrillicName", {"стебель.jpg"}, Action::run, {"/home/student/photos/стебель.jpg"}, ""},
    {"SpacesInName", {"my stem.jpg"}, Action::run, {"/home/student/photos/my stem.jpg"}, ""},
    {"LoneDashIsAPicture", {"-"}, Action::run, {"/home/student/photos/-"}, ""},
    {"DoubleDashEndsOptions",
     {"--", "--help", "-x.jpg"},
     Action::run,
     {"/home/student/photos/--help", "/home/student/photos/-x.jpg"},
     ""},
    {"SecondDoubleDashIsAPicture", {"--", "--"}, Action::run, {"/home/student/photos/--"}, ""},
    // Measurement files are read at once, from the folder the program was
    // started in, and named in the report as they were typed.
    {"Report", {"--report", "a.csv", "../b/./c.csv"}, Action::report, {"a.csv", "../b/./c.csv"}, ""},
    {"ReportAfterTheNames", {"a.csv", "b.csv", "--report"}, Action::report, {"a.csv", "b.csv"}, ""},
    {"ReportTwice", {"--report", "a.csv", "--report"}, Action::report, {"a.csv"}, ""},
    {"DoubleDashInAReport", {"--report", "--", "-x.csv", "--help"}, Action::report,
     {"-x.csv", "--help"}, ""},
    {"ReportAfterDoubleDashIsAPicture", {"--", "--report"}, Action::run,
     {"/home/student/photos/--report"}, ""},
    {"ReportWithoutFiles", {"--report"}, Action::usage_error, {}, ""},
    {"ReportWithOnlyADoubleDash", {"--report", "--"}, Action::usage_error, {}, ""},
    {"HelpInAReport", {"--report", "a.csv", "--help"}, Action::help, {}, ""},
    {"UnknownOptionInAReport", {"--report", "--csv", "a.csv"}, Action::usage_error, {}, "--csv"},
    {"ReportWithAValue", {"--report=a.csv"}, Action::usage_error, {}, "--report=a.csv"},
    {"PicturesInOrder", {"b.jpg", "a.jpg", "b.jpg"}, Action::run,
     {"/home/student/photos/b.jpg", "/home/student/photos/a.jpg", "/home/student/photos/b.jpg"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLine, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return info.param.name; });

// The empty second argument stands for the unknown folder. The name must then stay "a.jpg";
// joining it to some made-up root would point at a different file.
TEST(ParseCommandLine, KeepsRelativeNamesWhenTheStartFolderIsUnknown)
{
    // current_path() fails when the folder has been removed.
    const CommandLine command = parse_command_line({"a.jpg"}, {});
    // Ends the test when the count is wrong, since the next line would otherwise index past the
    // end of an empty list.
    ASSERT_EQ(command.options.pictures.size(), 1u);
    EXPECT_EQ(command.options.pictures[0].string(), "a.jpg");
}

// The three values as getenv gives them, null for a variable that is not set, listed from the
// strongest to the weakest.
struct LocaleCase {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    bool russian;
};

class LocaleIsRussian : public ::testing::TestWithParam<LocaleCase> {};

// The first value that is neither null nor empty decides alone, and the weaker ones are not asked.
// With LC_MESSAGES "en_US.UTF-8" and LANG "ru_RU.UTF-8" the answer is false, although LANG is
// Russian; "C" in LC_ALL overrides a Russian LANG in the same way.
TEST_P(LocaleIsRussian, FollowsThePosixOrder)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(locale_is_russian(c.lc_all, c.lc_messages, c.lang), c.russian);
}

// Only the language part matters: "ru" alone, "ru_UA" and the KOI8-R encoding all count as
// Russian.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleIsRussian,
    ::testing::Values(LocaleCase{nullptr, nullptr, nullptr, false},
                      LocaleCase{nullptr, nullptr, "ru_RU.UTF-8", true},
                      LocaleCase{nullptr, nullptr, "en_GB.UTF-8", false},
                      LocaleCase{nullptr, nullptr, "ru", true},
                      LocaleCase{nullptr, "en_US.UTF-8", "ru_RU.UTF-8", false},
                      LocaleCase{"ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", true},
                      LocaleCase{"C", nullptr, "ru_RU.UTF-8", false},
                      LocaleCase{"", "", "ru_UA.UTF-8", true},  // empty means unset
                      LocaleCase{"", "ru_RU.KOI8-R", nullptr, true}));

TEST(CommandLineTexts, SayWhatWentWrongInOneLine)
{
    CommandLine unknown;
    unknown.action = Action::usage_error;
    unknown.bad_argument = "--bogus";
    EXPECT_EQ(usage_error_text(unknown, false), "vantrel: unknown option --bogus\n");
    EXPECT_EQ(usage_error_text(unknown, true), "vantrel: неизвестный параметр --bogus\n");
    // With no bad argument and no report asked for, the error can only be an empty picture name.
    CommandLine empty;
    empty.action = Action::usage_error;
    EXPECT_EQ(usage_error_text(empty, false), "vantrel: empty picture name\n");
    // Parsed rather than filled in by hand, because the wording depends on what the parser
    // recorded about the report: the same empty argument is called a file name here and a picture
    // name above.
    const CommandLine empty_file = parse_command_line({"--report", "a.csv", ""}, "/");
    EXPECT_EQ(usage_error_text(empty_file, false), "vantrel: empty file name\n");
    // Here bad_argument is empty as well, but no file was given at all, so the text must ask for
    // one instead of complaining of an empty name.
    const CommandLine no_file = parse_command_line({"--report"}, "/");
    EXPECT_EQ(usage_error_text(no_file, false), "vantrel: --report needs at least one measurement file\n");
    EXPECT_EQ(usage_error_text(no_file, true),
              "vantrel: для --report нужен хотя бы один файл измерений\n");
}

TEST(CommandLineTexts, HelpStartsWithTheUsageAndNamesEveryOption)
{
    for (bool russian : {false, true}) {
        const std::string help = help_text(russian);
        // The help must open with the usage text of the same language, so a change to one that is
        // not carried into the other fails here.
        EXPECT_TRUE(help.starts_with(usage_text(russian))) << help;
        for (const char* option : {"--help", "-h", "--version", "-V", "--report", "--"})
            EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_TRUE(help.ends_with("\n"));
    }
    EXPECT_TRUE(usage_text(false).starts_with("Usage: vantrel [OPTION]... [PICTURE]...\n"));
    for (bool russian : {false, true})
        EXPECT_NE(usage_text(russian).find("vantrel --report "), std::string::npos);
    // The literals are joined by the compiler, so VANTREL_VERSION has to be defined as a quoted
    // string. The text takes no language and is the same for both.
    EXPECT_EQ(version_text(), "vantrel " VANTREL_VERSION "\n");
}

}  // namespace
}  // namespace vantrel
