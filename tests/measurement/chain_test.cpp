// The chain as a value: whatever is inserted, erased or moved, each length
// is the distance between its two points, and the picture positions go
// with their points.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "measurement/chain.h"

namespace vantrel {
namespace {

// Every length recomputed from the points, and the two lists in step.
void expect_measured(const Chain& chain)
{
    ASSERT_EQ(chain.picture_points().size(), chain.size());
    ASSERT_EQ(chain.lengths().size(), chain.size() > 0 ? chain.size() - 1 : 0);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const PointF a = chain.points()[i], b = chain.points()[i + 1];
        EXPECT_DOUBLE_EQ(chain.lengths()[i], std::hypot(a.x - b.x, a.y - b.y)) << "segment " << i;
    }
}

// The picture position kept with each point: its canvas position halved.
PointF on_picture(PointF at)
{
    return {at.x / 2, at.y / 2};
}

TEST(Chain, EveryEditKeepsTheLengthsMeasured)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 500.0);
    Chain chain;
    for (int step = 0; step < 2000; ++step) {
        const PointF at{coordinate(random), coordinate(random)};
        const std::size_t n = chain.size();
        switch (n < 3 ? 0 : random() % 3) {
        case 0:
            chain.insert(random() % (n + 1), at, on_picture(at));
            break;
        case 1:
            chain.erase(random() % n);
            break;
        default:
            chain.move(random() % n, at, on_picture(at));
            break;
        }
        expect_measured(chain);
        for (std::size_t i = 0; i < chain.size(); ++i)
            ASSERT_EQ(chain.picture_points()[i], on_picture(chain.points()[i]));
    }
}

TEST(Chain, InsertingBetweenTwoPointsSplitsTheirSegment)
{
    Chain chain;
    chain.insert(0, {0, 0}, {});
    chain.insert(1, {30, 40}, {});
    chain.insert(1, {0, 40}, {});
    EXPECT_EQ(chain.lengths(), (std::vector<double>{40, 30}));
    chain.erase(1);
    EXPECT_EQ(chain.lengths(), (std::vector<double>{50}));
    chain.erase(0);
    EXPECT_TRUE(chain.lengths().empty());
}

TEST(Chain, PlacingAnewMeasuresAgainAndStraighteningReplacesTheLengths)
{
    Chain chain;
    chain.insert(0, {0, 0}, {1, 1});
    chain.insert(1, {3, 4}, {2, 2});
    chain.place({{0, 0}, {6, 8}});
    EXPECT_EQ(chain.lengths(), (std::vector<double>{10}));
    EXPECT_EQ(chain.picture_points()[1], (PointF{2, 2}));

    chain.fix_points();
    chain.set_rescaled_lengths({1024});
    EXPECT_TRUE(chain.points_fixed());
    EXPECT_TRUE(chain.lengths_rescaled());
    EXPECT_EQ(chain.lengths(), (std::vector<double>{1024}));

    chain.clear();
    EXPECT_TRUE(chain.empty());
    EXPECT_FALSE(chain.points_fixed());
    EXPECT_FALSE(chain.lengths_rescaled());
}

}  // namespace
}  // namespace vantrel
