// The decoder loads libvips' modules from the folder of the libvips that
// runs, named for its version, wherever the program was built.

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <filesystem>
#include <string>

#include "decoder/format_modules.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

TEST(FormatModuleFolder, IsTheRunningLibvipssOwn)
{
    const fs::path folder = format_module_folder();
    EXPECT_EQ(folder.filename().string(),
              "vips-modules-" + std::to_string(vips_version(0)) + "." + std::to_string(vips_version(1)));
    // Beside the library itself.
    bool library_beside = false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder.parent_path(), error))
        library_beside = library_beside || entry.path().filename().string().starts_with("libvips.so");
    EXPECT_TRUE(library_beside) << folder.parent_path();
    // And it holds modules.
    bool module_inside = false;
    for (const auto& entry : fs::directory_iterator(folder, error))
        module_inside = module_inside || entry.path().extension() == ".so";
    EXPECT_TRUE(module_inside) << folder;
}

}  // namespace
}  // namespace vantrel
