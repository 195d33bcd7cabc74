/*
 * Drives a workspace through its picture handling: stepping round the catalogue, uploading files,
 * resizing the canvas and hiding it. Each test first makes a scratch data directory, which
 * relative paths then refer to, and adds its own files before the rig whenever the start-up
 * catalogue must list them. The catalogue's position and the picture on show are separate state,
 * and several tests check that one can change without the other. Picture handles are compared to
 * tell a kept stretch from a new one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;
using testing::write_picture;

// Mean red value of a picture's left and right quarters.
std::pair<double, double> left_right_red(const Picture& picture)
{
    // Only the outer quarters are summed, so blending where the two halves meet does not count: at
    // 640 wide, columns 0 to 159 and 480 to 639. The picture must be at least 4 wide and 1 high,
    // or count stays 0 and the means are 0 / 0.
    double left = 0, right = 0;
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width / 4; ++x) {
            left += picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * picture.channels];
            right += picture.pixels[(static_cast<std::size_t>(y) * picture.width + picture.width - 1 - x) *
                                    picture.channels];
            ++count;
        }
    }
    return {left / count, right / count};
}

// The default picture stretched to 640 x 360 from its working copy (still
// two halves, not one flat colour), alone and beneath the chain.
void expect_stretched_beneath_chain(WorkspaceRig& rig)
{
    const Workspace& s = rig.workspace;
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_EQ(s.picture().img()->width, 640);
    ASSERT_EQ(s.picture().img()->height, 360);
    const auto [left, right] = left_right_red(*s.picture().img());
    // A picture stretched up from a single pixel would have equal means on both sides.
    EXPECT_LT(left, right - 10);
    EXPECT_EQ(rig.workspace.canvas().items().front().kind, ItemKind::picture);
    EXPECT_EQ(rig.workspace.canvas().count(ItemKind::picture), 1u);
    // Items are held bottom to top, so the picture is first and the chain's last ghost point is
    // last. The chain needs at least one point, which is why callers click before calling this.
    EXPECT_EQ(rig.workspace.canvas().items().back().id, s.chain().ghost_point_obj().back());
}

// After start-up the position is the default picture's own entry of the
// sorted catalogue, so ">" shows the picture after it and "<" the one before.
TEST(Pictures, StartsAtTheDefaultPicturesEntry)
{
    ScratchDataDir data;
    write_picture("pics/zz.jpg", 30, 20);
    write_picture("pics/a.jpg", 30, 20);
    WorkspaceRig rig;
    const Workspace& s = rig.workspace;
    // The .jpg files come before the .png ones, in name order within each kind, so the default
    // picture is at 1 rather than 0.
    ASSERT_EQ(s.catalogue().img_names(), (std::vector<std::string>{"pics/a.jpg", "pics/flower.jpg", "pics/zz.jpg",
                                                     "pics/leaves.png"}));
    EXPECT_EQ(s.catalogue().counter(), 1);
    rig.workspace.image_next(1);
    EXPECT_EQ(rig.ui.name_label, "pics/zz.jpg");
    // The position is 2 after the step forward, so two steps back pass the default picture and
    // reach entry 0.
    rig.workspace.image_next(-1);
    rig.workspace.image_next(-1);
    EXPECT_EQ(rig.ui.name_label, "pics/a.jpg");
}

TEST(Pictures, StepsThroughTheCatalogueAsInTheExample)
{
    ScratchDataDir data;
    write_picture("pics/a.jpg", 30, 20);
    write_picture("pics/b.jpg", 30, 20);
    WorkspaceRig rig;
    const Workspace& s = rig.workspace;
    // Replaces the scanned list and starts at entry 1, so three steps forward visit 2, wrap to 0
    // and return to 1.
    rig.workspace.catalogue().assign({"pics/a.jpg", "pics/flower.jpg", "pics/b.jpg"}, 1);

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        rig.workspace.image_next(1);
        shown.push_back(rig.ui.name_label);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"pics/b.jpg", "pics/a.jpg", "pics/flower.jpg"}));
    rig.workspace.image_next(-1);
    EXPECT_EQ(rig.ui.name_label, "pics/a.jpg");
    EXPECT_EQ(*s.picture().img_name(), "pics/a.jpg");
}

TEST(Pictures, AStepClearsTheChainAndFillsTheCanvas)
{
    ScratchDataDir data;
    WorkspaceRig rig(300, 170);
    const Workspace& s = rig.workspace;
    // With a single entry the step wraps round to the same picture, and it must still clear the
    // chain.
    rig.workspace.catalogue().assign({"pics/flower.jpg"}, 0);
    rig.click(10, 10);
    rig.workspace.image_next(1);
    EXPECT_TRUE(s.chain().points().empty());
    // The one item left is the picture; the items drawn for the clicked point are gone.
    EXPECT_EQ(rig.workspace.canvas().size(), 1u);
    EXPECT_EQ(s.picture().img()->width, 300);
    EXPECT_EQ(s.picture().img()->height, 170);
    EXPECT_TRUE(s.results().calculation_state());
}

TEST(Pictures, AStepOntoABrokenFileMovesOnButShowsNothingNew)
{
    ScratchDataDir data;
    std::ofstream("pics/broken.jpg") << "this is not a picture";
    WorkspaceRig rig;
    const Workspace& s = rig.workspace;
    rig.workspace.catalogue().assign({"pics/flower.jpg", "pics/broken.jpg", "pics/leaves.png"}, 0);
    rig.click(10, 10);
    rig.click(40, 10);
    const PictureHandle picture = s.picture().img();

    rig.workspace.image_next(1);
    // The position moves to the broken entry although the old picture, its name and its chain
    // stay. If it stayed at 0, every further step would run into the same file.
    EXPECT_EQ(s.catalogue().counter(), 1);
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_NE(rig.ui.errors[0].find("pics/broken.jpg"), std::string::npos);
    EXPECT_EQ(s.picture().img(), picture);
    EXPECT_EQ(*s.picture().img_name(), "pics/flower.jpg");
    EXPECT_EQ(rig.ui.name_label, "pics/flower.jpg");
    EXPECT_EQ(s.chain().points().size(), 2u);

    rig.workspace.image_next(1);  // the next step goes past it
    EXPECT_EQ(s.catalogue().counter(), 2);
    EXPECT_EQ(rig.ui.name_label, "pics/leaves.png");
    EXPECT_TRUE(s.chain().points().empty());
}

TEST(Pictures, UploadsJoinTheCatalogueAndFailuresChangeNothing)
{
    ScratchDataDir data;
    WorkspaceRig rig(320, 180);
    const Workspace& s = rig.workspace;
    rig.click(10, 10);
    rig.click(50, 50);
    const auto names = s.catalogue().img_names();
    const int counter = s.catalogue().counter();
    const PictureHandle picture = s.picture().img();

    rig.ui.next_file.reset();  // dialog cancelled
    // Without a name, load_img takes the file from the dialog, which the rig answers from
    // next_file; an empty answer means cancelled and is not an error.
    rig.workspace.load_img(std::nullopt);
    EXPECT_EQ(s.catalogue().img_names(), names);
    EXPECT_EQ(s.picture().img(), picture);
    EXPECT_TRUE(rig.ui.errors.empty());

    // Creates a file of no bytes, which exists but cannot be decoded.
    std::ofstream("empty.jpg").close();
    rig.ui.next_file = (data.path() / "empty.jpg").string();
    rig.workspace.load_img(std::nullopt);
    EXPECT_EQ(s.catalogue().img_names(), names);
    EXPECT_EQ(s.picture().img(), picture);
    EXPECT_EQ(*s.picture().img_name(), "pics/flower.jpg");
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_NE(rig.ui.errors[0].find("empty.jpg"), std::string::npos);

    // A space, quotes and Cyrillic letters check that the path survives unchanged from the dialog
    // to the decoder, the catalogue and the label.
    const std::string upload = (data.path() / "моё фото 'x'.png").string();
    write_picture(upload, 50, 40, 10, 10, 200);
    rig.ui.next_file = upload;
    rig.workspace.load_img(std::nullopt);
    EXPECT_EQ(s.catalogue().img_names().back(), upload);
    EXPECT_EQ(s.catalogue().img_names().size(), names.size() + 1);
    // The upload is appended and shown, but the position stays at the old entry, so the next step
    // counts from there and not from the upload.
    EXPECT_EQ(s.catalogue().counter(), counter);
    EXPECT_EQ(rig.ui.name_label, upload);
    EXPECT_EQ(s.picture().img()->width, 320);
    // A new photograph starts a new chain, as a step does.
    EXPECT_TRUE(s.chain().points().empty());
    EXPECT_TRUE(s.chain().picture_points().empty());
    EXPECT_EQ(rig.workspace.canvas().size(), 1u);
    EXPECT_EQ(rig.workspace.canvas().items().front().kind, ItemKind::picture);
    EXPECT_TRUE(s.results().calculation_state());
    EXPECT_EQ(rig.ui.start_text, "Старт");

    // Stepping round the catalogue reaches the upload.
    rig.workspace.catalogue().assign(s.catalogue().img_names(), static_cast<int>(s.catalogue().img_names().size()) - 2);
    // The position was set to size - 2 and the upload is the last entry, so one step reaches it.
    rig.workspace.image_next(1);
    EXPECT_EQ(rig.ui.name_label, upload);
}

TEST(Pictures, ResizesStretchFromTheDecodedPictureNotFromTheLastStretch)
{
    ScratchDataDir data;
    WorkspaceRig rig;
    const Workspace& s = rig.workspace;
    rig.click(5, 5);
    // At 1 x 1 the two halves merge into one pixel. Growing that stretch to 640 x 360 would give a
    // flat colour, so passing shows that the decoded picture was used.
    rig.workspace.resize_image(1, 1);
    rig.workspace.tick();
    rig.workspace.resize_image(640, 360);
    EXPECT_TRUE(s.results().calculation_state());
    expect_stretched_beneath_chain(rig);
}

TEST(Pictures, AHiddenCanvasIsStretchedOnlyWhenItIsShownAgain)
{
    ScratchDataDir data;
    WorkspaceRig rig(300, 170);
    const Workspace& s = rig.workspace;
    rig.click(5, 5);
    rig.workspace.set_canvas_shown(false);

    // Resizes while hidden record the size and keep the stretch they would
    // have thrown away.
    const PictureHandle before = s.picture().img();
    rig.workspace.resize_image(1, 1);
    rig.workspace.resize_image(640, 360);
    EXPECT_TRUE(s.results().calculation_state());
    EXPECT_EQ(rig.workspace.canvas().width(), 640);
    // The same handle means that neither resize built a new stretch, though the canvas already
    // reports its new width.
    EXPECT_EQ(s.picture().img(), before);

    rig.workspace.set_canvas_shown(true);
    expect_stretched_beneath_chain(rig);

    // A picture loaded while hidden is named at once and stretched when shown.
    rig.workspace.set_canvas_shown(false);
    write_picture("pics/b.png", 40, 30);
    rig.workspace.load_img(std::string("pics/b.png"));
    EXPECT_EQ(rig.ui.name_label, "pics/b.png");
    // The old picture's item is gone, and the new one gets none until there is a stretch to draw.
    EXPECT_EQ(rig.workspace.canvas().count(ItemKind::picture), 0u);
    rig.workspace.resize_image(200, 100);
    rig.workspace.set_canvas_shown(true);
    ASSERT_TRUE(s.picture().img());
    // The stretch uses the size set last, 200 x 100, not the 640 x 360 in force when the file was
    // loaded.
    EXPECT_EQ(s.picture().img()->width, 200);
    EXPECT_EQ(s.picture().img()->height, 100);
    EXPECT_EQ(rig.workspace.canvas().count(ItemKind::picture), 1u);

    // Showing it again without a resize in between keeps the same stretch.
    const PictureHandle shown = s.picture().img();
    rig.workspace.set_canvas_shown(false);
    rig.workspace.set_canvas_shown(true);
    EXPECT_EQ(s.picture().img(), shown);
}

}  // namespace
}  // namespace vantrel
