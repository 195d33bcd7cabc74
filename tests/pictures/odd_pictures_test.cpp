// Valid pictures of odd shapes and kinds through the decoder: the working
// copy has exactly the size it should, upright, with the file's own size
// beside it; a stretch to a canvas is exact; nothing ends the process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "odd_pictures.h"
#include "tests/pictures/picture_fixtures.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

using testing::OddPicture;
using testing::odd_pictures;
using testing::upright_quadrants_problem;

class OddPictures : public ::testing::TestWithParam<OddPicture> {
protected:
    testing::ScratchDataDir data;
};

TEST_P(OddPictures, DecodeUprightAtTheirWorkingSize)
{
    const OddPicture& odd = GetParam();
    const std::string path = (data.path() / odd.file_name()).string();
    odd.write(path);

    const Picture working = decode_working_copy(path);
    const auto [width, height] = working_size(odd.width, odd.height, kWorkingMaxSide);
    ASSERT_EQ(working.width, width);
    ASSERT_EQ(working.height, height);
    ASSERT_EQ(working.channels, 3);
    ASSERT_EQ(working.pixels.size(), std::size_t(width) * height * 3);
    EXPECT_EQ(working.file_width, odd.width);
    EXPECT_EQ(working.file_height, odd.height);
    if (odd.exact_colours && width >= 8 && height >= 8)
        EXPECT_EQ(upright_quadrants_problem(working, 60), "");

    const Picture stretched = load_stretched(path, 320, 180);
    ASSERT_EQ(stretched.width, 320);
    ASSERT_EQ(stretched.height, 180);
    EXPECT_EQ(stretched.file_width, odd.width);
    EXPECT_EQ(stretched.file_height, odd.height);
    if (odd.exact_colours && odd.width >= 8 && odd.height >= 8)
        EXPECT_EQ(upright_quadrants_problem(stretched, 60), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddPictures, ::testing::ValuesIn(odd_pictures()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vantrel
