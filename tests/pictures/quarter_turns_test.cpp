// Turning a picture by quarter turns moves its pixels exactly: the sides
// swap at odd turns, with the file's size, and turns add up as turns do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pictures/quarter_turns.h"

namespace vantrel {
namespace {

// Every pixel a different colour; the alpha channel, if any, too.
Picture numbered_picture(int width, int height, int channels)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    picture.file_width = width * 4;
    picture.file_height = height * 4;
    for (int i = 0; i < width * height * channels; ++i)
        picture.pixels.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    return picture;
}

std::vector<std::uint8_t> pixel(const Picture& picture, int x, int y)
{
    const auto at = picture.pixels.begin() + (static_cast<long>(y) * picture.width + x) * picture.channels;
    return {at, at + picture.channels};
}

TEST(QuarterTurns, CountsAreTakenAsClockwiseTurns)
{
    const struct {
        int given, clockwise;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 1}, {-1, 3}, {-2, 2}, {-3, 1}, {-4, 0}, {-7, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(clockwise_quarter_turns(c.given), c.clockwise) << c.given;
}

// Where the top-left pixel goes, and the top row with it: a clockwise turn
// takes the top row down the right side, a counter-clockwise one up the
// left side.
TEST(QuarterTurns, TheTopRowGoesWhereTheTurnTakesIt)
{
    const struct {
        int turns;
        int first_x, first_y;  // where the top row's first pixel lands (of 5 x 3: 3 x 5 when sideways)
        int step_x, step_y;    // and where each next one lands from there
    } cases[] = {
        {0, 0, 0, 1, 0}, {1, 2, 0, 0, 1}, {2, 4, 2, -1, 0}, {3, 0, 4, 0, -1}, {-1, 0, 4, 0, -1}, {-3, 2, 0, 0, 1},
    };
    for (int channels : {3, 4}) {
        const Picture upright = numbered_picture(5, 3, channels);
        for (const auto& c : cases) {
            const Picture turned = turned_picture(upright, c.turns);
            const bool sideways = c.turns % 2 != 0;
            ASSERT_EQ(turned.width, sideways ? 3 : 5) << c.turns;
            ASSERT_EQ(turned.height, sideways ? 5 : 3) << c.turns;
            EXPECT_EQ(turned.channels, channels);
            EXPECT_EQ(turned.file_width, sideways ? 12 : 20) << c.turns;
            EXPECT_EQ(turned.file_height, sideways ? 20 : 12) << c.turns;
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(pixel(turned, c.first_x + x * c.step_x, c.first_y + x * c.step_y), pixel(upright, x, 0))
                    << c.turns << " turns, pixel " << x << " of the top row, " << channels << " channels";
            // Nothing made up or lost: the same pixels, moved.
            std::vector<std::uint8_t> before = upright.pixels, after = turned.pixels;
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, before);
        }
    }
}

TEST(QuarterTurns, TurnsAddUpAndUndoEachOther)
{
    const Picture upright = numbered_picture(7, 4, 3);
    const Picture once = turned_picture(upright, 1);
    EXPECT_EQ(turned_picture(once, 1).pixels, turned_picture(upright, 2).pixels);
    EXPECT_EQ(turned_picture(once, -1).pixels, upright.pixels);
    EXPECT_EQ(turned_picture(upright, -1).pixels, turned_picture(upright, 3).pixels);

    Picture round = upright;
    for (int i = 0; i < 4; ++i)
        round = turned_picture(round, 1);
    EXPECT_EQ(round.width, upright.width);
    EXPECT_EQ(round.height, upright.height);
    EXPECT_EQ(round.file_width, upright.file_width);
    EXPECT_EQ(round.file_height, upright.file_height);
    EXPECT_EQ(round.pixels, upright.pixels);
}

}  // namespace
}  // namespace vantrel
