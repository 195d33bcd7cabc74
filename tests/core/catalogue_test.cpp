/*
 * Checks the two halves of browsing a pictures folder: list_catalogue, which picks and groups
 * names from a real scratch folder, and step_position, which moves a position through n names and
 * wraps at both ends. The listing test adds its own files to the fixture's, while the stepping
 * test is a table of plain integers and touches no files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "test_support.h"
#include "workspace/catalogue.h"

namespace vantrel {
namespace {

TEST(Catalogue, ListsJpegsThenPngsAndSkipsOthers)
{
    testing::ScratchDataDir data;
    // The content is a single letter, so names alone decide: the dot file, the .txt, the capital
    // .JPG and the .jpeg must all be left out.
    for (const char* name : {"b.png", "a.jpg", ".hidden.jpg", "notes.txt", "c.JPG", "d.jpeg"})
        std::ofstream(data.path() / "pics" / name) << "x";
    const std::vector<std::string> names = list_catalogue("pics");

    const auto first_png = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.ends_with(".png");
    });
    EXPECT_TRUE(std::all_of(names.begin(), first_png,
                            [](const std::string& n) { return n.ends_with(".jpg"); }));
    EXPECT_TRUE(std::all_of(first_png, names.end(),
                            [](const std::string& n) { return n.ends_with(".png"); }));
    // The order inside each group is left open, so a sorted copy is compared; flower.jpg and
    // leaves.png come with the scratch folder.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"pics/a.jpg", "pics/b.png", "pics/flower.jpg",
                                                "pics/leaves.png"}));
    EXPECT_TRUE(list_catalogue("no-such-folder").empty());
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
