#include "decoder/format_modules.h"

#include <gmodule.h>
#include <vips/vips.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/file_access.h"
#include "platform/loadable_module.h"
#include "platform/path_text.h"

namespace vantrel {

std::filesystem::path format_module_folder()
{
    // The modules are built for one libvips version and installed beside it;
    // the library that is running decides which, not the one the program
    // was built against.
    const std::filesystem::path library = module_holding(reinterpret_cast<const void*>(&vips_version));
    if (library.empty())
        return {};
    const std::string folder =
        "vips-modules-" + std::to_string(vips_version(0)) + "." + std::to_string(vips_version(1));
    return library.parent_path() / folder;
}

void load_format_modules()
{
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(format_module_folder(), error)) {
            if (entry.path().extension() != kModuleFileEnding)
                continue;
            // Opening a module registers its loaders; they can never be
            // unloaded. GLib takes file names in UTF-8 on Windows.
            const std::string name = text_from_path(entry.path());
            if (GModule* module = g_module_open(name.c_str(), G_MODULE_BIND_LAZY))
                g_module_make_resident(module);
        }
    });
}

bool readable_without_modules(int descriptor)
{
    std::array<unsigned char, 8> head{};
    if (read_file_at(descriptor, 0, head.data(), head.size()) != static_cast<long long>(head.size()))
        return true;
    static constexpr unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    return std::memcmp(head.data(), kJpeg, sizeof kJpeg) == 0 ||
           std::memcmp(head.data(), kPng, sizeof kPng) == 0;
}

bool readable_without_modules(const std::string& path)
{
    const FileFacts facts = look_at_file(path);
    if (facts.failure != FileFailure::none || facts.kind != FileKind::regular)
        return true;
    const ReadOnlyFile file(path);
    return !file.is_open() || readable_without_modules(file.descriptor());
}

}  // namespace vantrel
