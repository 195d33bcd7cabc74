// Where the program looks for its decoder module, and the check that the
// module it finds speaks its interface version.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "pictures/decoder_library.h"
#include "platform/program.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::string refusal(const fs::path& module)
{
    try {
        open_decoder_module(module);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    ADD_FAILURE() << module << " was accepted";
    return {};
}

TEST(DecoderLibrary, IsLookedForBesideTheProgramAndWhereTheTestsSayOnly)
{
    // No folder of the build is compiled in: the program (which names no
    // folder) looks beside itself first and never in the build tree; the
    // tests last where they said.
    const std::vector<fs::path> candidates = decoder_module_candidates();
    const fs::path built = fs::path(VANTREL_BUILD_DIR) / kDecoderModuleFile;
    ASSERT_GE(candidates.size(), 2u);
    EXPECT_EQ(candidates.front(),
              running_program().parent_path() / kDecoderModuleFile);
    EXPECT_EQ(candidates.back(), built);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), built), 1);
}

TEST(DecoderLibrary, TheBuiltModuleSpeaksThisInterface)
{
#ifdef VANTREL_PLAIN_LAYERS_ONLY
    GTEST_SKIP() << "the decoder module is not built with the plain layers only";
#endif
    const DecoderFunctions& functions = decoder_library();
    EXPECT_EQ(&open_decoder_module(fs::path(VANTREL_BUILD_DIR) / kDecoderModuleFile), &functions);
    EXPECT_NE(functions.decode_working_copy, nullptr);
}

TEST(DecoderLibrary, AModuleOfAnotherVersionIsRefusedNamingBothVersions)
{
    const std::string message = refusal(VANTREL_NEWER_DECODER);
    EXPECT_NE(message.find(VANTREL_NEWER_DECODER), std::string::npos) << message;
    EXPECT_NE(message.find("interface version " + std::to_string(kDecoderInterfaceVersion + 5)),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("needs version " + std::to_string(kDecoderInterfaceVersion)),
              std::string::npos)
        << message;
}

TEST(DecoderLibrary, AModuleFromBeforeVersionsIsRefused)
{
    const std::string message = refusal(VANTREL_UNVERSIONED_DECODER);
    EXPECT_NE(message.find("no interface version"), std::string::npos) << message;
    EXPECT_NE(message.find("interface version " + std::to_string(kDecoderInterfaceVersion)),
              std::string::npos)
        << message;
}

TEST(DecoderLibrary, AFileThatIsNoModuleIsRefusedWithTheLoadersReason)
{
    const std::string message = refusal(fs::path(VANTREL_DATA_DIR) / "pics" / "flower.jpg");
    EXPECT_NE(message.find("flower.jpg"), std::string::npos) << message;
}

}  // namespace
}  // namespace vantrel
