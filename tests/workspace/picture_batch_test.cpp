// Several pictures from outside at once: files dropped on the workspace and
// pictures named on the command line. Each one that decodes joins the
// catalogue and the first is shown as an upload is; those that don't are
// reported together in one message, worded as an upload's failures, and
// change nothing; the command line's first picture is the one the first
// entry into the workspace shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ManualExecutor;
using testing::ScratchDataDir;
using testing::WorkspaceRig;

constexpr const char* kRussianFailure = "Не удалось открыть изображение: ";

// Lines of a message.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

std::string not_a_picture(const std::string& name)
{
    std::ofstream(name) << "these are words, not pixels\n";
    return name;
}

struct BatchRig {
    BatchRig()
    {
        testing::write_picture("a.png", 40, 30);
        testing::write_picture("b.jpg", 30, 40);
        rig.click(100, 100);
        rig.click(200, 150);
    }
    const Workspace& workspace() const { return rig.workspace; }

    ScratchDataDir data;
    WorkspaceRig rig{320, 180};
};

// How an upload of `path` alone fails, in the rig's language.
std::string upload_failure(const std::string& path)
{
    WorkspaceRig upload{320, 180};
    upload.ui.next_file = path;
    upload.workspace.load_img(std::nullopt);
    return upload.ui.errors.empty() ? std::string("(the upload did not fail)") : upload.ui.errors.front();
}

TEST(DroppedPictures, TheGoodOnesJoinTheCatalogueTheFirstIsShownTheRestAreListed)
{
    BatchRig b;
    const std::string bad = not_a_picture("notes.jpg");
    fs::create_directory("folder.png");
    const std::size_t entries = b.workspace().catalogue().img_names().size();
    const std::string bad_failure = upload_failure(bad);
    const std::string folder_failure = upload_failure("folder.png");

    b.rig.workspace.open_pictures({bad, "a.png", "folder.png", "b.jpg"}, PictureArrival::drop);

    const Workspace& s = b.workspace();
    ASSERT_EQ(s.catalogue().img_names().size(), entries + 2);
    EXPECT_EQ(s.catalogue().img_names()[entries], "a.png");
    EXPECT_EQ(s.catalogue().img_names()[entries + 1], "b.jpg");
    EXPECT_EQ(s.picture().img_name(), "a.png");
    EXPECT_EQ(b.rig.ui.name_label, "a.png");
    EXPECT_EQ(s.picture().source_img()->width, 40);
    // As an upload: a new chain on the new picture.
    EXPECT_TRUE(s.chain().points().empty());
    EXPECT_TRUE(s.chain().point_obj().empty() && s.chain().line_obj().empty());
    // One message, a line per file left out, each as its upload would say it.
    ASSERT_EQ(b.rig.ui.errors.size(), 1u);
    EXPECT_EQ(lines_of(b.rig.ui.errors[0]), (std::vector<std::string>{bad_failure, folder_failure}));
    EXPECT_EQ(bad_failure.rfind(kRussianFailure, 0), 0u) << bad_failure;
    // The decoder's words for the one it refused; the folder needs none.
    const std::vector<std::string> details = lines_of(b.rig.ui.error_details.at(0));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].rfind(bad + ": ", 0), 0u) << details[0];
}

TEST(DroppedPictures, NoneThatDecodeChangesNothingButTheMessage)
{
    BatchRig b;
    const std::string bad = not_a_picture("notes.png");
    const Workspace& s = b.workspace();
    const std::vector<std::string> names = s.catalogue().img_names();
    const std::optional<std::string> shown = s.picture().img_name();
    const PictureHandle source = s.picture().source_img();
    const std::vector<PointF> points = s.chain().points();
    const std::size_t steps = b.rig.workspace.history().undo_depth();

    b.rig.workspace.open_pictures({bad, "missing.jpg"}, PictureArrival::drop);

    EXPECT_EQ(s.catalogue().img_names(), names);
    EXPECT_EQ(s.picture().img_name(), shown);
    EXPECT_EQ(s.picture().source_img(), source);
    EXPECT_EQ(s.chain().points(), points);
    EXPECT_EQ(b.rig.workspace.history().undo_depth(), steps);
    ASSERT_EQ(b.rig.ui.errors.size(), 1u);
    const std::vector<std::string> lines = lines_of(b.rig.ui.errors[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], upload_failure(bad));
    EXPECT_EQ(lines[1], upload_failure("missing.jpg"));
}

TEST(DroppedPictures, AllGoodNoMessageAndInEnglishTheFailuresInEnglish)
{
    BatchRig b;
    b.rig.workspace.open_pictures({"b.jpg"}, PictureArrival::drop);
    EXPECT_EQ(b.workspace().picture().img_name(), "b.jpg");
    EXPECT_TRUE(b.rig.ui.errors.empty());

    b.rig.session.english = 1;
    b.rig.workspace.open_pictures({"missing.png"}, PictureArrival::drop);
    ASSERT_EQ(b.rig.ui.errors.size(), 1u);
    EXPECT_EQ(b.rig.ui.errors[0].rfind("Could not open the picture: ", 0), 0u) << b.rig.ui.errors[0];
    EXPECT_EQ(b.workspace().picture().img_name(), "b.jpg");
}

TEST(DroppedPictures, DecodedOffTheGuiThreadAndShownAtATick)
{
    BatchRig b;
    auto executor = std::make_shared<ManualExecutor>();
    b.rig.workspace.set_decode_executor(executor);
    const std::string bad = not_a_picture("notes.jpg");
    b.rig.workspace.open_pictures({"a.png", bad}, PictureArrival::drop);
    // Nothing changes until the decodes have ended and a tick has run.
    EXPECT_TRUE(b.rig.workspace.picture_pending());
    EXPECT_TRUE(b.rig.ui.busy());
    EXPECT_EQ(b.workspace().chain().points().size(), 2u);
    executor->run_all();
    EXPECT_NE(b.workspace().picture().img_name(), "a.png");
    b.rig.workspace.tick();
    EXPECT_FALSE(b.rig.workspace.picture_pending());
    EXPECT_FALSE(b.rig.ui.busy());
    EXPECT_EQ(b.workspace().picture().img_name(), "a.png");
    EXPECT_EQ(b.rig.ui.errors.size(), 1u);

    // A newer request replaces a batch still waiting: none of it arrives.
    const std::size_t entries = b.workspace().catalogue().img_names().size();
    b.rig.workspace.open_pictures({"b.jpg"}, PictureArrival::drop);
    b.rig.ui.next_file = "a.png";
    b.rig.workspace.load_img(std::nullopt);
    executor->run_all();
    b.rig.workspace.tick();
    EXPECT_EQ(b.workspace().catalogue().img_names().size(), entries + 1);
    EXPECT_EQ(b.workspace().catalogue().img_names().back(), "a.png");
}

// Pictures the user asked for and then replaced by another request before
// they arrived are named, never dropped without a word; pictures stepped
// past with "<" and ">" are not.
TEST(DroppedPictures, ThoseReplacedBeforeTheyArriveAreNamed)
{
    BatchRig b;
    auto executor = std::make_shared<ManualExecutor>();
    b.rig.workspace.set_decode_executor(executor);
    b.rig.session.english = 1;
    b.rig.workspace.open_pictures({"a.png", "b.jpg"}, PictureArrival::drop);
    b.rig.workspace.image_next(1);
    ASSERT_EQ(b.rig.ui.errors.size(), 1u);
    EXPECT_EQ(lines_of(b.rig.ui.errors[0]),
              (std::vector<std::string>{"These pictures were not opened, as another one was asked for:", "a.png",
                                        "b.jpg"}));
    b.rig.workspace.image_next(1);
    b.rig.ui.next_file = "a.png";
    b.rig.workspace.load_img(std::nullopt);
    EXPECT_EQ(b.rig.ui.errors.size(), 1u);
    b.rig.session.english = 0;
    b.rig.workspace.open_pictures({"b.jpg"}, PictureArrival::drop);
    ASSERT_EQ(b.rig.ui.errors.size(), 2u);
    EXPECT_EQ(lines_of(b.rig.ui.errors[1]),
              (std::vector<std::string>{"Эти изображения не открыты, так как запрошено другое:", "a.png"}));
    executor->run_all();
    b.rig.workspace.tick();
    EXPECT_EQ(b.workspace().picture().img_name(), "b.jpg");
    EXPECT_EQ(b.rig.ui.errors.size(), 2u);
}

TEST(CommandLinePictures, TheFirstEntryOpensOnTheFirstThatDecodes)
{
    ScratchDataDir data;
    WorkspaceRig rig{320, 180};
    testing::write_picture("first.png", 40, 30);
    testing::write_picture("second.jpg", 30, 40);
    const std::string bad = not_a_picture("broken.jpg");
    rig.workspace.load_default_picture();
    const std::size_t entries = rig.workspace.catalogue().img_names().size();

    // As the page does at start-up, before the workspace is entered.
    rig.workspace.open_pictures({bad, "first.png", "second.jpg"}, PictureArrival::command_line);
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_EQ(rig.ui.errors[0], upload_failure(bad));

    rig.session.costil = 1;  // entered
    rig.workspace.tick();
    const Workspace& s = rig.workspace;
    EXPECT_EQ(s.picture().img_name(), "first.png");
    EXPECT_EQ(rig.ui.name_label, "first.png");
    EXPECT_EQ(s.picture().source_img()->width, 40);
    ASSERT_EQ(s.catalogue().img_names().size(), entries + 2);
    // ">" goes on to the next picture named.
    rig.workspace.image_next(1);
    EXPECT_EQ(s.picture().img_name(), "second.jpg");

    // Later entries show the default picture as always.
    rig.workspace.restart();
    rig.session.costil = 1;
    rig.workspace.tick();
    EXPECT_EQ(s.picture().img_name(), Workspace::kDefaultPicture);
}

TEST(CommandLinePictures, NoneThatDecodeLeavesTheDefaultPicture)
{
    ScratchDataDir data;
    WorkspaceRig rig{320, 180};
    rig.workspace.load_default_picture();
    rig.workspace.open_pictures({"nowhere.jpg"}, PictureArrival::command_line);
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_EQ(rig.ui.errors[0], upload_failure("nowhere.jpg"));
    rig.session.costil = 1;
    rig.workspace.tick();
    EXPECT_EQ(rig.workspace.picture().img_name(), Workspace::kDefaultPicture);

    // No pictures named: nothing asked for at all.
    rig.workspace.open_pictures({}, PictureArrival::command_line);
    EXPECT_FALSE(rig.workspace.picture_pending());
    EXPECT_EQ(rig.ui.errors.size(), 1u);
}

}  // namespace
}  // namespace vantrel
