// Modules on Windows: DLLs, loaded by their full path.

#include "platform/loadable_module.h"

#include <windows.h>

#include <stdexcept>

#include "platform/path_text.h"
#include "platform/windows/wide_text.h"

namespace vantrel {

const char* const kModuleFileEnding = ".dll";

LoadableModule::LoadableModule(const std::filesystem::path& file)
{
    // The libraries the module needs (libvips and its own) are looked for
    // in the module's folder first, then where Windows looks for any.
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    HMODULE module = LoadLibraryExW(absolute.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        const DWORD code = GetLastError();
        throw std::runtime_error(text_from_path(file) + ": " + windows::system_message(code));
    }
    handle_ = module;
}

void* LoadableModule::find(const char* name) const
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::filesystem::path module_holding(const void* address)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return {};
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace vantrel
