#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pictures/catalogue.h"
#include "platform/path_text.h"
#include "tests/support/scratch_folder.h"

namespace vantrel {
namespace {

// A picture of the catalogue as the listing forms it: the folder, the
// system's separator, the name.
std::string in_folder(const std::string& folder, const std::string& name)
{
    return folder + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

// Files of these names in `folder`; the catalogue only looks at names.
void make_files(const std::string& folder, const std::vector<std::string>& names)
{
    std::filesystem::create_directories(path_from_text(folder));
    for (const std::string& name : names)
        std::ofstream(path_from_text(folder) / path_from_text(name)) << "x";
}

// Every machine lists the same catalogue in the same order, whatever order
// its file system keeps: JPEGs sorted by name, then PNGs sorted by name.
TEST(Catalogue, ListsJpegsThenPngsEachSortedAndSkipsOthers)
{
    testing::ScratchFolder data;
    make_files("pics", {"flower.jpg", "leaves.png", "b.png", "zeta.jpg", "a.jpg", ".hidden.jpg", "notes.txt",
                        "c.JPG", "d.jpeg", "C.png", "flower2.jpg"});
    std::vector<std::string> expected{in_folder("pics", "a.jpg"), in_folder("pics", "flower.jpg"),
                                      in_folder("pics", "flower2.jpg"), in_folder("pics", "zeta.jpg"),
                                      in_folder("pics", "C.png"), in_folder("pics", "b.png"),
                                      in_folder("pics", "leaves.png")};
#ifndef _WIN32
    // Names that differ only in case are two files here (one on Windows).
    make_files("pics", {"B.png"});
    expected.insert(expected.begin() + 4, in_folder("pics", "B.png"));
#endif
    EXPECT_EQ(list_catalogue("pics"), expected);
    EXPECT_TRUE(list_catalogue("no-such-folder").empty());
}

// Names and folders with Cyrillic letters are listed as the UTF-8 text the
// rest of the program shows and opens, sorted by it.
TEST(Catalogue, ListsCyrillicNamesAsText)
{
    testing::ScratchFolder data;
    make_files("снимки", {"яблоня.jpg", "берёза.jpg", "Ива.png", "flower.jpg"});
    const std::vector<std::string> listed = list_catalogue("снимки");
    EXPECT_EQ(listed, (std::vector<std::string>{in_folder("снимки", "flower.jpg"), in_folder("снимки", "берёза.jpg"),
                                               in_folder("снимки", "яблоня.jpg"), in_folder("снимки", "Ива.png")}));
    for (const std::string& picture : listed)
        EXPECT_TRUE(std::filesystem::is_regular_file(path_from_text(picture))) << picture;
}

TEST(Catalogue, PositionOfAPicture)
{
    const std::vector<std::string> names{"pics/a.jpg", "pics/flower.jpg", "pics/b.png"};
    EXPECT_EQ(catalogue_position(names, "pics/flower.jpg"), 1);
    EXPECT_EQ(catalogue_position(names, "pics/b.png"), 2);
    EXPECT_EQ(catalogue_position(names, "pics/none.jpg"), 0);
    EXPECT_EQ(catalogue_position({}, "pics/flower.jpg"), 0);
}

// The program names its default picture "pics/flower.jpg" on every system;
// Windows lists it as "pics\\flower.jpg", and that is the same picture there.
TEST(Catalogue, PositionOfAPictureNamedWithEitherSeparator)
{
    const std::vector<std::string> names{in_folder("pics", "a.jpg"), in_folder("pics", "flower.jpg")};
    EXPECT_EQ(catalogue_position(names, "pics/flower.jpg"), 1);
#ifdef _WIN32
    EXPECT_EQ(catalogue_position({"pics/a.jpg", "pics/flower.jpg"}, "pics\\flower.jpg"), 1);
#else
    // A backslash is an ordinary letter of a name here.
    EXPECT_EQ(catalogue_position({"pics/a.jpg", "pics/flower.jpg"}, "pics\\flower.jpg"), 0);
#endif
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
