#include <gtest/gtest.h>

#include <cmath>

#include "workspace/crosshair.h"

namespace vantrel {
namespace {

TEST(Crosshair, StandsInTheMiddleUntilPut)
{
    const Crosshair crosshair;
    EXPECT_EQ(crosshair.position(640, 480), (CanvasPixel{320, 240}));
    EXPECT_EQ(crosshair.position(641, 481), (CanvasPixel{320, 240}));
    // A canvas not yet laid out, or reported with no size at all.
    EXPECT_EQ(crosshair.position(1, 1), (CanvasPixel{0, 0}));
    EXPECT_EQ(crosshair.position(0, -5), (CanvasPixel{0, 0}));
}

struct MoveCase {
    const char* what;
    CanvasPixel from;
    int dx, dy;
    CanvasPixel to;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.what;
}

class CrosshairMoves : public ::testing::TestWithParam<MoveCase> {};

// On a 200 x 100 canvas, pixels 0..199 across and 0..99 down.
TEST_P(CrosshairMoves, StepsAndStopsAtTheCanvasEdges)
{
    const MoveCase c = GetParam();
    Crosshair crosshair;
    crosshair.put(c.from, 200, 100);
    crosshair.move(c.dx, c.dy, 200, 100);
    EXPECT_EQ(crosshair.position(200, 100), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CrosshairMoves,
    ::testing::Values(
        MoveCase{"one pixel right", {50, 50}, Crosshair::kStep, 0, {51, 50}},
        MoveCase{"one pixel up", {50, 50}, 0, -Crosshair::kStep, {50, 49}},
        MoveCase{"ten pixels left", {50, 50}, -Crosshair::kLongStep, 0, {40, 50}},
        MoveCase{"ten pixels down", {50, 50}, 0, Crosshair::kLongStep, {50, 60}},
        MoveCase{"ten left from three stops at the left edge", {3, 50}, -10, 0, {0, 50}},
        MoveCase{"ten right near the right edge stops on the last pixel", {195, 50}, 10, 0, {199, 50}},
        MoveCase{"down past the bottom stops on the last row", {50, 99}, 0, 1, {50, 99}},
        MoveCase{"up from the top row stays", {50, 0}, 0, -10, {50, 0}},
        MoveCase{"a corner holds both ways", {199, 99}, 10, 10, {199, 99}}));

TEST(Crosshair, PutOutsideTheCanvasLandsOnItsEdge)
{
    Crosshair crosshair;
    crosshair.put({-7, 500}, 200, 100);
    EXPECT_EQ(crosshair.position(200, 100), (CanvasPixel{0, 99}));
}

TEST(Crosshair, ASmallerCanvasKeepsItOnTheCanvas)
{
    Crosshair crosshair;
    crosshair.put({190, 90}, 200, 100);
    EXPECT_EQ(crosshair.position(100, 50), (CanvasPixel{99, 49}));
    // Moving starts from where it is shown, not from the pixel off the canvas.
    crosshair.move(-1, 0, 100, 50);
    EXPECT_EQ(crosshair.position(100, 50), (CanvasPixel{98, 49}));
}

TEST(Crosshair, FollowsThePictureWhenTheCanvasChangesSize)
{
    // A 400 x 200 picture filling a 400 x 200 canvas, then shown on an
    // 800 x 800 canvas: twice the size, 200 pixels of bare canvas above.
    const PicturePlacement before(400, 200, 400, 200);
    const PicturePlacement after(400, 200, 800, 800);
    Crosshair crosshair;
    crosshair.put({100, 50}, 400, 200);
    crosshair.follow(before, after);
    const PointF feature = after.to_canvas(before.to_picture({100, 50}));
    EXPECT_EQ(crosshair.position(800, 800),
              (CanvasPixel{static_cast<int>(std::lround(feature.x)), static_cast<int>(std::lround(feature.y))}));
    EXPECT_NEAR(feature.x, 200.5, 1e-9);
    EXPECT_NEAR(feature.y, 300.5, 1e-9);

    // And back: the same feature, the same pixel it started on.
    crosshair.follow(after, before);
    EXPECT_EQ(crosshair.position(400, 200), (CanvasPixel{100, 50}));
}

TEST(Crosshair, FollowingKeepsItOnTheNewCanvas)
{
    Crosshair crosshair;
    crosshair.put({399, 199}, 400, 200);
    crosshair.follow(PicturePlacement(400, 200, 400, 200), PicturePlacement(400, 200, 40, 20));
    EXPECT_EQ(crosshair.position(40, 20), (CanvasPixel{39, 19}));
}

TEST(Crosshair, NotYetPutStaysInTheMiddleOfTheNewCanvas)
{
    Crosshair crosshair;
    crosshair.follow(PicturePlacement(400, 200, 400, 200), PicturePlacement(400, 200, 800, 600));
    EXPECT_EQ(crosshair.position(800, 600), (CanvasPixel{400, 300}));
}

}  // namespace
}  // namespace vantrel
