// Modules loaded at run time by their path, their exports looked up, and
// the module an address lies in.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/loadable_module.h"
#include "platform/path_text.h"
#include "platform/program.h"
#include "pictures/decoder_interface.h"
#include "tests/support/scratch_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Its address is what ModuleHolding looks up: code linked into the test program itself, not into a
// loaded module.
int function_in_this_program()
{
    return 7;
}

class Modules : public ::testing::TestWithParam<const char*> {
protected:
    testing::ScratchFolder folder;
};

// The stand-in module of another interface version, loaded from a folder
// of the given name.
TEST_P(Modules, AreLoadedAndTheirExportsFound)
{
    const fs::path copied = path_from_text(GetParam()) / fs::path(VANTREL_NEWER_DECODER).filename();
    // copy_file makes no folders, so the parent must exist first. The module keeps its own file
    // name; only the folder's name varies, once Latin and once Cyrillic.
    fs::create_directories(copied.parent_path());
    fs::copy_file(VANTREL_NEWER_DECODER, copied);

    const LoadableModule module(copied);
    void* entry = module.find(kDecoderEntry);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(module.find("no_such_export"), nullptr);
    const DecoderFunctions* functions = nullptr;
    EXPECT_EQ(reinterpret_cast<DecoderEntry>(entry)(&functions), kDecoderInterfaceVersion + 5);

    const fs::path holder = module_holding(entry);
    ASSERT_FALSE(holder.empty());
    // Compares the files themselves, not the spelling, as the loader may report the path in
    // another form.
    EXPECT_TRUE(fs::equivalent(holder, copied)) << text_from_path(holder);
    EXPECT_EQ(holder.extension(), kModuleFileEnding);
}

INSTANTIATE_TEST_SUITE_P(Folders, Modules, ::testing::Values("modules", "модули декодера"));

TEST(ModuleHolding, AnAddressInTheProgramLiesInItsExecutable)
{
    const fs::path holder = module_holding(reinterpret_cast<const void*>(&function_in_this_program));
    ASSERT_FALSE(holder.empty());
    EXPECT_TRUE(fs::equivalent(holder, running_program())) << text_from_path(holder);
    EXPECT_EQ(function_in_this_program(), 7);
}

TEST(LoadableModuleFailures, NameTheFile)
{
    testing::ScratchFolder folder;
    std::ofstream(path_from_text("не модуль.dll"), std::ios::binary) << "not a module at all";
    // One file exists but is no module, the other does not exist; both must throw with the name in
    // the message. ADD_FAILURE is reached only when the constructor returns.
    for (const char* name : {"не модуль.dll", "no-such-module.so"}) {
        try {
            const LoadableModule module(folder.path() / path_from_text(name));
            ADD_FAILURE() << name << " was loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace vantrel
