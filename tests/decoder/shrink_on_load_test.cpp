// The JPEG shrink-on-load factor: never so large that libvips is handed a
// picture with no pixels (which it does not survive), nor so large that the
// shrunk picture falls short of the target and has to be enlarged again.

#include <gtest/gtest.h>
#include <vips/vips8>

#include <filesystem>
#include <string>

#include "tests/pictures/picture_fixtures.h"
#include "pictures/picture_io.h"
#include "quick_decoder/shrink_on_load.h"

namespace vantrel {
namespace {

using vips::VImage;

struct FactorCase {
    int width, height, target_width, target_height, expected;
};

class ShrinkFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(ShrinkFactor, IsTheLargestWhoseRoundedDownSizeCoversTheTarget)
{
    const FactorCase c = GetParam();
    EXPECT_EQ(jpeg_shrink_factor(c.width, c.height, c.target_width, c.target_height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ShrinkFactor,
    ::testing::ValuesIn(std::vector<FactorCase>{
        {1, 1, 1, 1, 1},             // a single pixel is never shrunk
        {4000, 1, 1920, 1, 1},       // a row: half of one pixel is none
        {1, 4000, 1, 1920, 1},
        {16000, 7, 1920, 1, 4},      // 7 / 8 rounds to nothing, 7 / 4 to one
        {16000, 8, 1920, 1, 8},
        {15353, 40, 1920, 5, 4},     // 15353 / 8 = 1919, a pixel short of 1920
        {15360, 40, 1920, 5, 8},
        {1007, 1007, 126, 126, 4},   // 1007 / 8 = 125 < 126
        {1007, 1007, 125, 125, 8},
        {1001, 1001, 501, 501, 1},   // 1001 / 2 = 500 < 501
        {1001, 1001, 500, 500, 2},
        {6000, 4000, 1920, 1280, 2},
        {6000, 4000, 1600, 900, 2},
        {6000, 4000, 640, 360, 8},
        {8, 8, 1, 1, 8},
        {7, 7, 1, 1, 4},
        {3, 3, 1, 1, 2},
        {100, 100, 200, 200, 1},     // enlarging: no shrink at all
    }));

class JpegShrinkOnLoad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(VIPS_INIT("shrink_on_load_test"), 0); }

    // A flat JPEG of the given size, loaded again with libjpeg's shrink.
    VImage load_shrunk(int width, int height, int shrink)
    {
        const std::string path = (data.path() / "flat.jpg").string();
        VImage::black(width, height, VImage::option()->set("bands", 3))
            .write_to_file(path.c_str());
        return VImage::new_from_file(path.c_str(), VImage::option()->set("shrink", shrink));
    }

    testing::ScratchDataDir data;
};

TEST_F(JpegShrinkOnLoad, LibvipsRoundsTheShrunkSizeDown)
{
    // What the factor above is built on.
    EXPECT_EQ(load_shrunk(1007, 9, 8).width(), 125);
    EXPECT_EQ(load_shrunk(1001, 9, 2).width(), 500);
    EXPECT_EQ(load_shrunk(1003, 17, 4).height(), 4);
}

TEST_F(JpegShrinkOnLoad, TheChosenFactorAlwaysCoversTheWorkingSize)
{
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {15353, 40}, {7679, 13}, {3841, 9}, {16000, 7}, {4001, 3}, {9, 15361}}) {
        const auto [target_width, target_height] = working_size(width, height, kWorkingMaxSide);
        const int shrink = jpeg_shrink_factor(width, height, target_width, target_height);
        const VImage shrunk = load_shrunk(width, height, shrink);
        EXPECT_GE(shrunk.width(), target_width) << width << " x " << height << " at 1/" << shrink;
        EXPECT_GE(shrunk.height(), target_height) << width << " x " << height << " at 1/" << shrink;
        if (shrink < 8) {
            // Twice the factor would have fallen short.
            const int next = shrink * 2;
            EXPECT_TRUE(width / next < target_width || height / next < target_height)
                << width << " x " << height << " could be shrunk by " << next;
        }
    }
}

}  // namespace
}  // namespace vantrel
