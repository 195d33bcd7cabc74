// Modules on POSIX systems, through the dynamic loader.

#include "platform/loadable_module.h"

#include <dlfcn.h>

#include <stdexcept>

namespace vantrel {

// CMake names the modules of add_library(MODULE) so on macOS too.
const char* const kModuleFileEnding = ".so";

LoadableModule::LoadableModule(const std::filesystem::path& file)
{
    // Local binding: the module's libraries stay out of the program's own
    // symbol lookups.
    handle_ = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle_)
        throw std::runtime_error(dlerror());
}

void* LoadableModule::find(const char* name) const
{
    return dlsym(handle_, name);
}

std::filesystem::path module_holding(const void* address)
{
    Dl_info module{};
    if (dladdr(address, &module) == 0 || !module.dli_fname)
        return {};
    return module.dli_fname;
}

}  // namespace vantrel
