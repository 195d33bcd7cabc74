#include "decoder/format_modules.h"

#include <gmodule.h>
#include <vips/vips.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace vantrel {

std::filesystem::path format_module_folder()
{
    // The modules are built for one libvips version and installed beside it;
    // the library that is running decides which, not the one the program
    // was built against.
    Dl_info library{};
    if (dladdr(reinterpret_cast<const void*>(&vips_version), &library) == 0 || !library.dli_fname)
        return {};
    const std::string folder =
        "vips-modules-" + std::to_string(vips_version(0)) + "." + std::to_string(vips_version(1));
    return std::filesystem::path(library.dli_fname).parent_path() / folder;
}

void load_format_modules()
{
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(format_module_folder(), error)) {
            if (entry.path().extension() != ".so")
                continue;
            // Opening a module registers its loaders; they can never be unloaded.
            if (GModule* module = g_module_open(entry.path().c_str(), G_MODULE_BIND_LAZY))
                g_module_make_resident(module);
        }
    });
}

bool readable_without_modules(int descriptor)
{
    std::array<unsigned char, 8> head{};
    if (pread(descriptor, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()))
        return true;
    static constexpr unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    return std::memcmp(head.data(), kJpeg, sizeof kJpeg) == 0 ||
           std::memcmp(head.data(), kPng, sizeof kPng) == 0;
}

bool readable_without_modules(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return true;
    const bool readable = readable_without_modules(descriptor);
    close(descriptor);
    return readable;
}

}  // namespace vantrel
