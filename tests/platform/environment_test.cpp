// The environment as the libraries in the process and the programs it
// starts see it: set only when unset, and taken out again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace vantrel {
namespace {

constexpr const char* kName = "VANTREL_PLATFORM_TEST_VARIABLE";

TEST(Environment, ADefaultIsSetOnlyWhereThereIsNoneAndCanBeRemoved)
{
    remove_environment_variable(kName);
    EXPECT_EQ(environment_variable(kName), std::nullopt);
    EXPECT_EQ(std::getenv(kName), nullptr);

    set_environment_default(kName, "/nonexistent/home");
    EXPECT_EQ(environment_variable(kName), std::optional<std::string>("/nonexistent/home"));
    // The C runtime's copy (getenv, and the programs it starts) follows.
    ASSERT_NE(std::getenv(kName), nullptr);
    EXPECT_EQ(std::string(std::getenv(kName)), "/nonexistent/home");

    set_environment_default(kName, "/another/home");
    EXPECT_EQ(environment_variable(kName), std::optional<std::string>("/nonexistent/home"));

    remove_environment_variable(kName);
    EXPECT_EQ(environment_variable(kName), std::nullopt);
    EXPECT_EQ(std::getenv(kName), nullptr);
}

TEST(Environment, ValuesWithCyrillicLettersComeBackUnchanged)
{
    remove_environment_variable(kName);
    const std::string value = "C:\\Пользователи\\Учитель\\vips";
    set_environment_default(kName, value);
    EXPECT_EQ(environment_variable(kName), std::optional<std::string>(value));
    remove_environment_variable(kName);
    EXPECT_EQ(environment_variable(kName), std::nullopt);
}

}  // namespace
}  // namespace vantrel
