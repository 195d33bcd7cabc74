// Points turn with the picture: a point on a pixel of the upright picture
// lands on the same pixel of the picture as turned_picture turns it, and
// back again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pictures/quarter_turns.h"
#include "workspace/picture_turn.h"

namespace vantrel {
namespace {

// The sides differ, so a turn that forgets to swap width and height is caught.
constexpr int kWidth = 5, kHeight = 3;
// Includes whole turns (4, -4), more than one turn (5) and negative ones, which must act like
// their equivalents from 0 to 3.
const int kTurns[] = {0, 1, 2, 3, 4, 5, -1, -2, -3, -4};

// The 45 bytes run from 1 to 221 in steps of 5, so none repeats or overflows and each pixel is
// unique: pixel (1, 0) holds 16, 21, 26.
Picture numbered_picture()
{
    Picture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    for (int i = 0; i < kWidth * kHeight * 3; ++i)
        picture.pixels.push_back(static_cast<std::uint8_t>(i * 5 + 1));
    return picture;
}

std::vector<std::uint8_t> pixel(const Picture& picture, PointF at)
{
    // The cast drops any fraction, so the comparisons below fail unless the turned point is
    // exactly a whole pixel.
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_EQ(double(x), at.x);
    EXPECT_EQ(double(y), at.y);
    EXPECT_TRUE(x >= 0 && x < picture.width && y >= 0 && y < picture.height) << x << ", " << y;
    const auto start = picture.pixels.begin() + (static_cast<long>(y) * picture.width + x) * 3;
    return {start, start + 3};
}

TEST(PictureTurn, PointsLandOnThePixelsTheTurnedPictureMoves)
{
    const Picture upright = numbered_picture();
    for (int turns : kTurns) {
        const PictureTurn turn(kWidth, kHeight, turns);
        const Picture shown = turned_picture(upright, turns);
        EXPECT_EQ(turn.quarter_turns(), clockwise_quarter_turns(turns));
        EXPECT_EQ(turn.shown_width(), shown.width) << turns;
        EXPECT_EQ(turn.shown_height(), shown.height) << turns;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const PointF centre{double(x), double(y)};
                EXPECT_EQ(pixel(shown, turn.to_shown(centre)), pixel(upright, centre))
                    << turns << " turns, pixel " << x << ", " << y;
            }
        }
    }
}

TEST(PictureTurn, PointsBetweenPixelsComeBackWhereTheyWere)
{
    // Inside the picture, on its edge and off it (a click on the bare canvas).
    const std::vector<PointF> points{{0.25, 1.75}, {-0.5, -0.5}, {4.5, 2.5}, {-3.2, 7.9}, {2, 1}};
    for (int turns : kTurns) {
        const PictureTurn turn(kWidth, kHeight, turns);
        for (const PointF& point : points) {
            const PointF back = turn.to_upright(turn.to_shown(point));
            EXPECT_NEAR(back.x, point.x, 1e-12) << turns;
            EXPECT_NEAR(back.y, point.y, 1e-12) << turns;
            // From any turn to any other and back.
            for (int other : kTurns) {
                const PictureTurn to(kWidth, kHeight, other);
                // between_turns takes a point as shown under the first turn and gives it as shown
                // under the second, so undoing the second turn must yield the upright point. The
                // pairs include equal turns and turns that differ by a whole round.
                const PointF there = between_turns(turn, to, turn.to_shown(point));
                const PointF upright = to.to_upright(there);
                EXPECT_NEAR(upright.x, point.x, 1e-12) << turns << " to " << other;
                EXPECT_NEAR(upright.y, point.y, 1e-12) << turns << " to " << other;
            }
        }
    }
}

// Equality has to hold for the reduced turn, so -1 equals 3 and 3 + 1 equals upright. A turned
// value keeps its upright size: after one turn upright_width is still 5, while shown_width is 3.
TEST(PictureTurn, TurnsAddUp)
{
    const PictureTurn upright(kWidth, kHeight);
    EXPECT_EQ(upright.turned(1).turned(1), PictureTurn(kWidth, kHeight, 2));
    EXPECT_EQ(upright.turned(-1), PictureTurn(kWidth, kHeight, 3));
    EXPECT_EQ(upright.turned(3).turned(1), upright);
    EXPECT_EQ(upright.turned(1).upright_width(), kWidth);
    EXPECT_EQ(upright.turned(1).shown_width(), kHeight);
}

}  // namespace
}  // namespace vantrel
