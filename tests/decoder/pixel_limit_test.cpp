// The pixel limit as a parameter of the module's decoding (the fuzzer sets
// a small one): a file of exactly that many pixels is decoded, and one of a
// pixel more is refused from its header by both decodes, in every format.

#include <gtest/gtest.h>

#include <string>

#include "tests/pictures/picture_fixtures.h"
#include "decoder/picture_decoder.h"
#include "pictures/decoder_interface.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 7;
constexpr long long kPixels = kWidth * kHeight;

class PixelLimit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        start_decoder();
        testing::write_picture(path, kWidth, kHeight);
    }

    testing::ScratchDataDir data;
    const std::string path = std::string("strip") + GetParam();
};

TEST_P(PixelLimit, AFileOfExactlyTheLimitIsDecoded)
{
    const Picture working = decode_working_copy_within(path, 60, {}, kPixels);
    EXPECT_EQ(working.width, 60);
    EXPECT_EQ(working.height, 4);  // 7 / 2, rounded
    EXPECT_EQ(working.file_width, kWidth);
    EXPECT_EQ(working.file_height, kHeight);

    const Picture small = load_stretched_within(path, 9, 9, Alpha::keep, kPixels);
    EXPECT_EQ(small.width, 9);
    EXPECT_EQ(small.height, 9);
    EXPECT_EQ(small.file_width, kWidth);
    EXPECT_EQ(small.file_height, kHeight);
}

void expect_refused_as_too_large(const std::string& path, const auto& decode)
{
    try {
        decode();
        ADD_FAILURE() << path << " was decoded";
    } catch (const PictureError& e) {
        EXPECT_EQ(e.problem(), PictureProblem::undecodable);
        EXPECT_EQ(e.reason(), "the picture claims 120 x 7 pixels, more than 839 allowed");
    }
}

TEST_P(PixelLimit, AFileOfAPixelMoreIsRefused)
{
    expect_refused_as_too_large(
        path, [&] { return decode_working_copy_within(path, 60, {}, kPixels - 1); });
    expect_refused_as_too_large(
        path, [&] { return load_stretched_within(path, 9, 9, Alpha::keep, kPixels - 1); });
    expect_refused_as_too_large(path, [&] {
        return load_stretched_within(path, 9, 9, Alpha::flatten_over_white, kPixels - 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelLimit, ::testing::Values(".jpg", ".png", ".tif", ".webp"),
                         [](const auto& info) { return std::string(info.param + 1); });

}  // namespace
}  // namespace vantrel
