// libvips takes its home from VIPSHOME, which the program sets to start it
// without its format modules, and which libvips sets itself when it finds
// none. Once the decoder has started, the environment is the user's again,
// for the program and for every program it starts: VIPSHOME unset when the
// user had none, the user's own when they had one.
//
// Its own executable: each case forks a process in which the decoder has
// never started (libvips starts once per process).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "pictures/decoder_environment.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

// VIPSHOME as a program started from this one sees it.
std::optional<std::string> child_vips_home()
{
    FILE* child = popen("printenv VIPSHOME", "r");
    if (!child)
        return std::string("(could not start a child)");
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child))
        out += buffer;
    const int status = pclose(child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1 && out.empty())
        return std::nullopt;  // printenv: no such variable
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::optional<std::string> own_vips_home()
{
    const char* home = std::getenv("VIPSHOME");
    return home ? std::optional<std::string>(home) : std::nullopt;
}

// In a fresh process: the user's VIPSHOME (or none), the program's start-up
// steps, the decoder started; the exit status says what was wrong after.
int start_decoder_as_the_program_does(const std::optional<std::string>& users)
{
    if (users)
        setenv("VIPSHOME", users->c_str(), 1);
    else
        unsetenv("VIPSHOME");
    defer_format_modules();  // as main() does, before any thread starts
    try {
        prepare_decoder();
    } catch (...) {
        return 10;
    }
    if (own_vips_home() != users)
        return 11;
    if (child_vips_home() != users)
        return 12;
    return 0;
}

void expect_users_home_after_start(const std::optional<std::string>& users)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(start_decoder_as_the_program_does(users));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the process ended by signal " << WTERMSIG(status);
    switch (WEXITSTATUS(status)) {
    case 0: break;
    case 10: ADD_FAILURE() << "the decoder did not start"; break;
    case 11: ADD_FAILURE() << "the program's own VIPSHOME is not the user's"; break;
    case 12: ADD_FAILURE() << "a program it starts sees a VIPSHOME not the user's"; break;
    default: ADD_FAILURE() << "exit status " << WEXITSTATUS(status);
    }
}

TEST(VipsHome, StaysUnsetWhenTheUserHadNone)
{
    expect_users_home_after_start(std::nullopt);
}

TEST(VipsHome, StaysTheUsersOwnWhenTheyHadOne)
{
    expect_users_home_after_start("/opt/a-users-own-vips");
}

}  // namespace
}  // namespace vantrel
