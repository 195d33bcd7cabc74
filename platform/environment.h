#pragma once

#include <optional>
#include <string>

namespace vantrel {

// The process's environment, as programs it starts and the libraries in it
// see it (on Windows both the C runtime's copy and the system's).

// The variable's value (UTF-8), or nothing when it is not set.
std::optional<std::string> environment_variable(const std::string& name);

// Sets the variable unless it is set already (to anything, empty included).
void set_environment_default(const std::string& name, const std::string& value);

// Takes the variable out of the environment.
void remove_environment_variable(const std::string& name);

}  // namespace vantrel
