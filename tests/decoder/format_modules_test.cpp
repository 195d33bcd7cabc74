#include <gtest/gtest.h>

#include <fstream>

#include "tests/pictures/picture_fixtures.h"
#include "decoder/format_modules.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

// libvips reads AVIF only through one of its optional modules, which the
// program loads on demand; once loaded, such pictures decode like any other.
TEST(FormatModules, PicturesInAModuleFormatDecode)
{
    testing::ScratchDataDir data;
    load_format_modules();
    testing::write_picture("halves.avif", 40, 20, 200, 100, 50);
    EXPECT_FALSE(readable_without_modules("halves.avif"));
    const Picture picture = decode_working_copy("halves.avif");
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 20);
    const std::size_t right = (10 * 40 + 35) * 3;
    EXPECT_NEAR(picture.pixels[right], 200, 8);
    EXPECT_NEAR(picture.pixels[right + 1], 100, 8);
}

TEST(FormatModules, JpegAndPngAreReadWithoutThem)
{
    testing::ScratchDataDir data;
    EXPECT_TRUE(readable_without_modules("pics/flower.jpg"));
    EXPECT_TRUE(readable_without_modules("pics/leaves.png"));
    std::ofstream("notes.txt") << "plain text, not a picture";
    EXPECT_FALSE(readable_without_modules("notes.txt"));
    EXPECT_TRUE(readable_without_modules("no-such-file.jpg"));  // the decoder reports it
}

}  // namespace
}  // namespace vantrel
