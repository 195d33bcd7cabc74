// Keeps argc and argv as the process got them, for the tests of the program's
// arguments, before GoogleTest takes its own flags out of them.

#include <gtest/gtest.h>

#include "tests/platform/process_arguments.h"

namespace vantrel::testing {

int process_argc = 0;
char** process_argv = nullptr;

}  // namespace vantrel::testing

int main(int argc, char** argv)
{
    vantrel::testing::process_argc = argc;
    vantrel::testing::process_argv = argv;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
