#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

// A module (shared library) loaded at run time: dlopen() with its symbols
// kept to itself, or LoadLibrary() on Windows, where the libraries it needs
// are looked for beside it first. It is never unloaded.
class LoadableModule {
public:
    // Throws std::runtime_error with the system's reason, which names the
    // file, when it cannot be loaded.
    explicit LoadableModule(const std::filesystem::path& file);

    // The address of the function or object `name` exports, or nullptr.
    void* find(const char* name) const;

private:
    void* handle_ = nullptr;
};

// The file name ending of modules on this system (".so", ".dll").
extern const char* const kModuleFileEnding;

// The file of the module or program that holds `address` (code or data of
// it), or an empty path when the system does not tell.
std::filesystem::path module_holding(const void* address);

}  // namespace vantrel
