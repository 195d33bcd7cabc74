// Which folder the program reads its data from: the one it was started in
// when that holds the data, otherwise the one installed beside it.

#include "startup/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The order counts: the expected messages name the first entry a folder lacks, so an empty folder
// is reported by "logos_smaller.png" alone. Two entries lie in subfolders, which folder() has to
// create.
const std::vector<std::string> kRequired{"logos_smaller.png", "pics/flower.jpg", "photos/tesquin.jpg"};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random number in the name keeps runs that overlap from sharing a folder.
        root_ = fs::temp_directory_path() / ("vantrel-data-folder-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    void TearDown() override
    {
        // With an error code remove_all reports instead of throwing, so a folder that cannot be
        // removed does not fail the test.
        std::error_code error;
        fs::remove_all(root_, error);
    }

    // A folder holding the required files except those named.
    fs::path folder(const std::string& name, const std::vector<std::string>& without = {})
    {
        const fs::path path = root_ / name;
        fs::create_directories(path);
        for (const std::string& file : kRequired) {
            // Names to leave out must be spelled as in kRequired; any other name is ignored and
            // the folder comes out complete.
            if (std::find(without.begin(), without.end(), file) != without.end())
                continue;
            // An output stream creates no folders, so "pics" has to exist before "pics/flower.jpg"
            // can be written.
            fs::create_directories((path / file).parent_path());
            std::ofstream(path / file) << "x";
        }
        return path;
    }

    // The message choose_data_folder fails with.
    std::string failure(const fs::path& here, const fs::path& installed)
    {
        try {
            choose_data_folder(here, installed, kRequired);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        // Reached when a folder was chosen after all. The failure is recorded without stopping,
        // and the caller goes on with an empty message.
        ADD_FAILURE() << "no failure";
        return {};
    }

    fs::path root_;
};

TEST_F(DataFolderTest, TheStartFolderWinsWhenItHoldsTheData)
{
    const fs::path here = folder("checkout/data");
    const fs::path installed = folder("usr/share/vantrel");
    EXPECT_EQ(choose_data_folder(here, installed, kRequired), here);
    // An empty installed path does no harm as long as the start folder is complete.
    EXPECT_EQ(choose_data_folder(here, {}, kRequired), here);
}

TEST_F(DataFolderTest, TheInstalledFolderServesAnyOtherStartFolder)
{
    const fs::path installed = folder("usr/share/vantrel");
    fs::create_directories(root_ / "empty");
    EXPECT_EQ(choose_data_folder(root_ / "empty", installed, kRequired), installed);
    // A folder with only some of the files is not the program's data.
    EXPECT_EQ(choose_data_folder(folder("partial", {"pics/flower.jpg"}), installed, kRequired), installed);
}

TEST_F(DataFolderTest, AFolderNamedLikeAFileDoesNotCount)
{
    const fs::path here = folder("odd", {"logos_smaller.png"});
    // A directory takes the place of the file left out, so a check for mere existence would
    // wrongly count it as present.
    fs::create_directories(here / "logos_smaller.png");
    EXPECT_EQ(first_missing_file(here, kRequired), "logos_smaller.png");
}

TEST_F(DataFolderTest, NeitherFolderNamesTheFileAndBothPlaces)
{
    fs::create_directories(root_ / "empty");
    const fs::path installed = root_ / "usr/share/vantrel";  // not there at all
    // Both places lack the same first file, so one clause names the file once and then both
    // folders.
    EXPECT_EQ(failure(root_ / "empty", installed),
              "logos_smaller.png: File not found in " + (root_ / "empty").string() + " or in " +
                  installed.string());
}

TEST_F(DataFolderTest, NoInstalledFolderLacksWhatTheStartFolderLacks)
{
    const fs::path here = folder("here", {"photos/tesquin.jpg"});
    const fs::path installed = root_ / "usr/share/vantrel";
    // The installed folder does not exist and so lacks "logos_smaller.png" too, yet the message
    // names just the start folder's gap.
    EXPECT_EQ(failure(here, installed),
              "photos/tesquin.jpg: File not found in " + here.string() + " or in " + installed.string());
}

TEST_F(DataFolderTest, DifferentGapsAreEachNamedWithTheirPlace)
{
    const fs::path here = folder("here", {"photos/tesquin.jpg"});
    const fs::path installed = folder("installed", {"pics/flower.jpg"});
    // The first gaps differ, so each folder gets its own clause, the start folder's first.
    EXPECT_EQ(failure(here, installed), "photos/tesquin.jpg: File not found in " + here.string() +
                                            "; pics/flower.jpg: File not found in " + installed.string());
}

TEST_F(DataFolderTest, AnUnknownProgramFolderIsSaidSo)
{
    fs::create_directories(root_ / "empty");
    const std::string message = failure(root_ / "empty", {});
    // Just the opening and one word are compared, which leaves the rest of the wording free.
    EXPECT_TRUE(message.starts_with("logos_smaller.png: File not found in " + (root_ / "empty").string()))
        << message;
    EXPECT_NE(message.find("unknown"), std::string::npos) << message;
}

TEST(InstalledDataFolder, LiesBesideTheExecutablesFolder)
{
    // With the default install folders (bin, share).
    EXPECT_EQ(installed_data_folder("/opt/vantrel/bin"), fs::path("/opt/vantrel/share/vantrel"));
    // Empty stays empty; a relative "share/vantrel" would depend on the working directory.
    EXPECT_EQ(installed_data_folder(""), fs::path());
    // This test's own executable is found, absolute.
    EXPECT_TRUE(executable_folder().is_absolute());
#ifdef _WIN32
    // Ties the test to its program's name: renaming the executable means changing both branches.
    EXPECT_TRUE(fs::exists(executable_folder() / "startup_tests.exe"));
#else
    EXPECT_TRUE(fs::exists(executable_folder() / "startup_tests"));
#endif
}

}  // namespace
}  // namespace vantrel
