// The running program's own file and its command line as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/path_text.h"
#include "platform/program.h"
#include "tests/platform/process_arguments.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

TEST(RunningProgram, IsThisTestsExecutable)
{
    const fs::path program = running_program();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(program.is_absolute()) << text_from_path(program);
    EXPECT_TRUE(fs::is_regular_file(program)) << text_from_path(program);
    EXPECT_EQ(text_from_path(program.stem()), "platform_tests");
}

TEST(ProgramArguments, AreTheProcesssOwnAsText)
{
    // The test is started with a Cyrillic file name after its own name
    // (tests/platform/CMakeLists.txt); on Windows it must arrive whole, not
    // as the ANSI code page's question marks.
    const std::vector<std::string> arguments =
        program_arguments(testing::process_argc, testing::process_argv);
    ASSERT_GE(arguments.size(), 2u);
    EXPECT_EQ(text_from_path(path_from_text(arguments.front()).stem()), "platform_tests");
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), VANTREL_TEST_ARGUMENT), arguments.end())
        << "the argument given was " << VANTREL_TEST_ARGUMENT << ", the arguments are "
        << ::testing::PrintToString(arguments);
}

TEST(ProgramArguments, MadeByACallerAreTakenAsGiven)
{
    char name[] = "vantrel";
    char picture[] = "снимок.jpg";
    char* argv[] = {name, picture, nullptr};
    EXPECT_EQ(program_arguments(2, argv), (std::vector<std::string>{"vantrel", "снимок.jpg"}));
    EXPECT_TRUE(program_arguments(0, argv).empty());
}

}  // namespace
}  // namespace vantrel
