// The environment on Windows. The C runtime keeps a copy of its own beside
// the system's: GLib (and so libvips) reads the system's, getenv() and the
// runtime's spawn functions the copy, so both are changed.

#include "platform/environment.h"

#include <windows.h>

#include <cstdlib>

#include "platform/windows/wide_text.h"

namespace vantrel {

std::optional<std::string> environment_variable(const std::string& name)
{
    const std::wstring wide_name = windows::wide_from_utf8(name);
    SetLastError(ERROR_SUCCESS);
    const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return std::nullopt;
        return std::string();
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
    value.resize(length);
    return windows::utf8_from_wide(value);
}

void set_environment_default(const std::string& name, const std::string& value)
{
    if (environment_variable(name))
        return;
    const std::wstring wide_name = windows::wide_from_utf8(name);
    const std::wstring wide_value = windows::wide_from_utf8(value);
    SetEnvironmentVariableW(wide_name.c_str(), wide_value.c_str());
    _wputenv_s(wide_name.c_str(), wide_value.c_str());
}

void remove_environment_variable(const std::string& name)
{
    const std::wstring wide_name = windows::wide_from_utf8(name);
    SetEnvironmentVariableW(wide_name.c_str(), nullptr);
    _wputenv_s(wide_name.c_str(), L"");  // an empty value removes it from the runtime's copy
}

}  // namespace vantrel
