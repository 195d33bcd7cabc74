/*
 * Checks how a picture is scaled and centred on a canvas, and how fit_picture paints that
 * placement. One table of sizes feeds three parameterised tests: the drawn rectangle, the mapping
 * of the picture's edges and centre onto it, and the round trip between canvas and picture
 * coordinates. The other tests pin the scales for one case, then paint small pictures and read
 * back single pixels at columns that follow from the placement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "workspace/fitted_picture.h"
#include "workspace/picture_placement.h"

namespace vantrel {
namespace {

struct PlacementCase {
    const char* what;
    int picture_w, picture_h, canvas_w, canvas_h;
    int left, top, width, height;  // the picture as drawn
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.what;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, FitsTheLargestUndistortedPictureCentred)
{
    const PlacementCase c = GetParam();
    const PicturePlacement p(c.picture_w, c.picture_h, c.canvas_w, c.canvas_h);
    EXPECT_EQ(p.left(), c.left);
    EXPECT_EQ(p.top(), c.top);
    EXPECT_EQ(p.width(), c.width);
    EXPECT_EQ(p.height(), c.height);
}

// The picture's outer edges land on the drawn rectangle's outer edges, and
// its centre on the rectangle's centre.
TEST_P(Placement, PictureEdgesMapOntoTheDrawnRectangle)
{
    const PlacementCase c = GetParam();
    const PicturePlacement p(c.picture_w, c.picture_h, c.canvas_w, c.canvas_h);
    // Pixel centres lie on whole numbers, so a picture w wide spans -0.5 to w - 0.5.
    const PointF top_left = p.to_canvas({-0.5, -0.5});
    // Taken from the placement, not the case, because sizes below 1 count as 1: the table's 0 x -4
    // would put the corner at -0.5, -4.5 instead of 0.5, 0.5.
    const int w = p.picture_width(), h = p.picture_height();
    const PointF bottom_right = p.to_canvas({w - 0.5, h - 0.5});
    const PointF centre = p.to_canvas({(w - 1) / 2.0, (h - 1) / 2.0});
    EXPECT_NEAR(top_left.x, c.left - 0.5, 1e-9);
    EXPECT_NEAR(top_left.y, c.top - 0.5, 1e-9);
    EXPECT_NEAR(bottom_right.x, c.left + c.width - 0.5, 1e-9);
    EXPECT_NEAR(bottom_right.y, c.top + c.height - 0.5, 1e-9);
    EXPECT_NEAR(centre.x, c.left + (c.width - 1) / 2.0, 1e-9);
    EXPECT_NEAR(centre.y, c.top + (c.height - 1) / 2.0, 1e-9);
}

TEST_P(Placement, CanvasAndPictureCoordinatesRoundTrip)
{
    const PlacementCase c = GetParam();
    const PicturePlacement p(c.picture_w, c.picture_h, c.canvas_w, c.canvas_h);
    // Inside the picture, on its edges and outside it (clicks on the bare
    // canvas still have picture coordinates).
    for (const PointF canvas : {PointF{0, 0}, PointF{c.canvas_w - 1.0, c.canvas_h - 1.0},
                                PointF{c.left + 0.25, c.top + 7.5}, PointF{-30, 5000}}) {
        const PointF back = p.to_canvas(p.to_picture(canvas));
        EXPECT_NEAR(back.x, canvas.x, 1e-9);
        EXPECT_NEAR(back.y, canvas.y, 1e-9);
    }
}

// The tighter side sets the scale and the other side is rounded, to no less than 1; an odd spare
// pixel goes right or below. For 682 x 823, 720 * 682 / 1280 = 383.6 gives 384, and (823 - 384) /
// 2 = 219.5 gives top 219.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Placement,
    ::testing::ValuesIn(std::vector<PlacementCase>{
        {"same size", 1280, 720, 1280, 720, 0, 0, 1280, 720},
        {"same shape, larger", 1280, 720, 1920, 1080, 0, 0, 1920, 1080},
        {"same shape, smaller", 1280, 720, 640, 360, 0, 0, 640, 360},
        // 1366 x 768 is a hair wider than 16:9: full height, one pixel spare.
        {"a hair wider", 1280, 720, 1366, 768, 0, 0, 1365, 768},
        {"landscape on a tall canvas", 1280, 720, 682, 823, 0, 219, 682, 384},
        {"landscape on a wide canvas", 1280, 720, 2000, 500, 555, 0, 889, 500},
        {"portrait on a wide canvas", 720, 1280, 1182, 740, 383, 0, 416, 740},
        {"portrait on a tall canvas", 720, 1280, 482, 990, 0, 66, 482, 857},
        {"square", 500, 500, 300, 200, 50, 0, 200, 200},
        {"a thread across", 3000, 10, 300, 300, 0, 149, 300, 1},
        {"a thread down", 1, 1000, 500, 500, 249, 0, 1, 500},
        {"a 1 x 1 canvas", 64, 36, 1, 1, 0, 0, 1, 1},
        {"sizes below 1 count as 1", 0, -4, 0, 0, 0, 0, 1, 1},
    }));

TEST(Placement, IsUniformUpToTheRoundingOfTheDrawnSize)
{
    const PicturePlacement p(1280, 720, 682, 823);
    EXPECT_NEAR(p.scale_x(), 682.0 / 1280, 1e-12);
    EXPECT_NEAR(p.scale_y(), 384.0 / 720, 1e-12);
    // The scales are 0.53281 and 0.53333, about 0.1% apart, because 383.6 was rounded to 384.
    EXPECT_LT(std::abs(p.scale_x() / p.scale_y() - 1), 1.0 / 384);
}

// A picture of one colour with its proportions kept on a canvas of another.
TEST(FittedPicture, FillsItsPlaceAndLeavesTheRestGrey)
{
    Picture red;
    red.width = 40;
    red.height = 80;
    red.channels = 3;
    red.pixels.assign(40 * 80 * 3, 0);
    for (std::size_t i = 0; i < red.pixels.size(); i += 3)
        red.pixels[i] = 220;
    // The height limits the scale to 100 / 80 = 1.25, so the picture is 50 wide and covers columns
    // 125 to 174. The samples below lie on both sides of these borders.
    const PicturePlacement place(40, 80, 300, 100);
    ASSERT_EQ(place.left(), 125);
    ASSERT_EQ(place.width(), 50);

    const Picture shown = fit_picture(red, place);
    ASSERT_EQ(shown.width, 300);
    ASSERT_EQ(shown.height, 100);
    ASSERT_EQ(shown.channels, 3);
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &shown.pixels[(std::size_t(y) * shown.width + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {124, 50}, {175, 50}, {299, 99}})
        EXPECT_EQ(pixel(x, y), kBareCanvasColor) << x << "," << y;
    for (const auto& [x, y] : {std::pair{125, 0}, {150, 50}, {174, 99}})
        EXPECT_EQ(pixel(x, y), (Rgb{220, 0, 0})) << x << "," << y;
}

TEST(FittedPicture, TransparencyShowsTheGreyBeneath)
{
    Picture clear;
    clear.width = clear.height = 10;
    clear.channels = 4;
    clear.pixels.assign(10 * 10 * 4, 0);  // black, wholly transparent
    const Picture shown = fit_picture(clear, PicturePlacement(10, 10, 20, 10));
    EXPECT_EQ(shown.channels, 3);
    // Column 10, row 5 is inside the picture, which covers columns 5 to 14; ignoring alpha would
    // give the stored black here.
    EXPECT_EQ(shown.pixels[(5 * 20 + 10) * 3], kBareCanvasColor.r);
}

}  // namespace
}  // namespace vantrel
