// The fuzzer's seed pictures and every input it ever found a fault with,
// fed to the program's decoding the way the fuzzer feeds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/picture_input.h"
#include "pictures/decoder_library.h"
#include "pictures/photograph_region.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Called while googletest registers the tests, before any of them runs. A missing folder makes
// directory_iterator throw there. The files come in no fixed order.
std::vector<fs::path> fuzz_inputs()
{
    std::vector<fs::path> inputs;
    for (const char* folder : {"corpus", "regressions"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(VANTREL_FUZZ_DIR) / folder))
            inputs.push_back(entry.path());
    }
    return inputs;
}

class FuzzInputs : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzInputs, AreDecodedOrRefusedWithoutFault)
{
    // Made anew for each input, so no rows kept from one file carry over to the next.
    PhotographRegions regions;
    // decode_region is a member function, so the lambda supplies the object it runs on; regions
    // must outlive the call below.
    const auto region = [&regions](const std::string& path, PixelRect rect, int width, int height,
                                   std::stop_token stop) {
        return regions.decode_region(path, rect, width, height, std::move(stop));
    };
    const std::string problem =
        fuzzing::take_picture_file(GetParam().string(), &decode_working_copy, &load_stretched, region,
                                   decoder_library().decode_upright_rows);
    EXPECT_EQ(problem, "");
}

INSTANTIATE_TEST_SUITE_P(Files, FuzzInputs, ::testing::ValuesIn(fuzz_inputs()),
                         [](const auto& info) {
                             std::string name = info.param.parent_path().filename().string() +
                                                "_" + info.param.filename().string();
                             // Test names may hold only letters, digits and underscores: a-b.jpg
                             // in corpus becomes corpus_a_b_jpg. Within a folder, names must
                             // therefore differ in more than punctuation. The cast keeps negative
                             // char values, undefined for isalnum, out of it.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
}  // namespace vantrel
