// The environment on POSIX systems.

#include "platform/environment.h"

#include <cstdlib>

namespace vantrel {

// A variable set to nothing gives an empty string; only an unset one gives nullopt.
std::optional<std::string> environment_variable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

void set_environment_default(const std::string& name, const std::string& value)
{
    // The final 0 makes setenv() keep a value already there, even an empty one.
    setenv(name.c_str(), value.c_str(), 0);
}

void remove_environment_variable(const std::string& name)
{
    unsetenv(name.c_str());
}

}  // namespace vantrel
