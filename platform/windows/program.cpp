// The running program on Windows: the module file of the process, and the
// wide command line.

#include "platform/program.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "platform/windows/wide_text.h"

namespace vantrel {

std::filesystem::path running_program()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);  // cut short: try a longer buffer
    }
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(name, error);
    return error ? std::filesystem::path(name) : resolved;
}

std::vector<std::string> program_arguments(int argc, char** argv)
{
    std::vector<std::string> arguments;
    // The runtime hands main() a copy of its own argv (MinGW does), so the
    // two are compared by their contents.
    bool own = argv && __argv && argc == __argc;
    for (int i = 0; own && i < argc; ++i)
        own = argv[i] && __argv[i] && std::strcmp(argv[i], __argv[i]) == 0;
    if (!own) {
        // Arguments made by the caller, not the process's own: already text.
        for (int i = 0; i < argc && argv && argv[i]; ++i)
            arguments.emplace_back(argv[i]);
        return arguments;
    }
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(windows::utf8_from_wide(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool windows_need_a_named_display()
{
    return false;
}

}  // namespace vantrel
