#include <gtest/gtest.h>

#include <fstream>

#include "tests/pictures/picture_fixtures.h"
#include "pictures/catalogue.h"

namespace vantrel {
namespace {

// Every machine lists the same catalogue in the same order, whatever order
// its file system keeps: JPEGs sorted by name, then PNGs sorted by name.
TEST(Catalogue, ListsJpegsThenPngsEachSortedAndSkipsOthers)
{
    testing::ScratchDataDir data;
    for (const char* name : {"b.png", "zeta.jpg", "a.jpg", ".hidden.jpg", "notes.txt", "c.JPG",
                             "d.jpeg", "B.png", "flower2.jpg"})
        std::ofstream(data.path() / "pics" / name) << "x";
    EXPECT_EQ(list_catalogue("pics"),
              (std::vector<std::string>{"pics/a.jpg", "pics/flower.jpg", "pics/flower2.jpg",
                                        "pics/zeta.jpg", "pics/B.png", "pics/b.png",
                                        "pics/leaves.png"}));
    EXPECT_TRUE(list_catalogue("no-such-folder").empty());
}

TEST(Catalogue, PositionOfAPicture)
{
    const std::vector<std::string> names{"pics/a.jpg", "pics/flower.jpg", "pics/b.png"};
    EXPECT_EQ(catalogue_position(names, "pics/flower.jpg"), 1);
    EXPECT_EQ(catalogue_position(names, "pics/b.png"), 2);
    EXPECT_EQ(catalogue_position(names, "pics/none.jpg"), 0);
    EXPECT_EQ(catalogue_position({}, "pics/flower.jpg"), 0);
}

struct StepCase {
    int counter, n, x, expected;
};

class CatalogueStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CatalogueStep, WrapsAround)
{
    const StepCase c = GetParam();
    EXPECT_EQ(step_position(c.counter, c.n, c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, CatalogueStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {1, 3, 1, 2}, {2, 3, 1, 0}, {0, 3, 1, 1},  // forward: b, a, flower
                             {1, 3, -1, 0},                             // back: a
                             {0, 3, -1, 2}, {0, 1, 1, 0}, {0, 1, -1, 0}, {1, 1, 1, 0},
                             {0, 3, 0, 2},  // anything not positive steps back
                         }));

}  // namespace
}  // namespace vantrel
