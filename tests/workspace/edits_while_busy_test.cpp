// Edits tried while the workspace is busy (Start just pressed, a
// demonstration asked for, a picture being decoded) are either refused or
// kept: once the workspace is idle again, the chain as the edit left it can
// be brought back with Ctrl+Z, on the picture it was made on, and an undo,
// a redo and an undo always give the same chain.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "chain_check.h"
#include "test_support.h"

namespace vantrel {
namespace {

using testing::chain_consistent;
using testing::ManualExecutor;
using testing::ScratchDataDir;
using testing::WorkspaceRig;

enum class Busy { start_pressed, demonstration_asked, picture_decoding };
enum class Edit { click, insert, remove, move, clear, undo, redo, restart };

struct BusyCase {
    Busy busy;
    Edit edit;
};

void PrintTo(const BusyCase& c, std::ostream* out)
{
    static const char* const busy[] = {"start_pressed", "demonstration_asked", "picture_decoding"};
    static const char* const edit[] = {"click", "insert", "remove", "move", "clear", "undo", "redo", "restart"};
    *out << busy[static_cast<int>(c.busy)] << "_" << edit[static_cast<int>(c.edit)];
}

struct BusyRig {
    BusyRig() : executor(std::make_shared<ManualExecutor>())
    {
        testing::write_picture("pics/a.jpg", 30, 20, 200, 30, 30);
        rig.workspace.set_decode_executor(executor);
        rig.workspace.catalogue().assign({"pics/flower.jpg", "pics/a.jpg"}, 0);
        rig.workspace.speed_wrap(1000);
        for (const auto& [x, y] : {std::pair{100, 100}, {200, 150}, {300, 100}, {400, 200}})
            rig.click(x, y);
        rig.workspace.undo();  // something to redo
    }

    // Runs the workspace until nothing is pending: decodes, ticks and
    // readings.
    void settle()
    {
        for (int round = 0; round < 5000; ++round) {
            executor->run_all();
            rig.workspace.tick();
            rig.clock.now += std::chrono::milliseconds(10);
            const Workspace& s = rig.workspace;
            if (!s.animation().animation_state() && !s.demonstration().demo_state() &&
                !rig.workspace.picture_pending() && !s.results().reading_state() && executor->waiting() == 0)
                return;
        }
        FAIL() << "the workspace never settled";
    }

    ScratchDataDir data;  // first: the rig reads the pictures in it
    WorkspaceRig rig;
    std::shared_ptr<ManualExecutor> executor;
};

void make_busy(BusyRig& b, Busy busy)
{
    switch (busy) {
    case Busy::start_pressed: b.rig.workspace.start_btn_wrap(); break;
    case Busy::demonstration_asked: b.rig.workspace.demo_start(); break;
    case Busy::picture_decoding: b.rig.workspace.image_next(1); break;
    }
}

void try_edit(Workspace& w, Edit edit)
{
    switch (edit) {
    case Edit::click: w.add_point(500, 300); break;
    case Edit::insert: w.insert_point(150, 140); break;
    case Edit::remove: w.delete_point(1); break;
    case Edit::move: w.move_point(1, 250, 350); break;
    case Edit::clear: w.clear_chain(); break;
    case Edit::undo: w.undo(); break;
    case Edit::redo: w.redo(); break;
    case Edit::restart: w.restart(); break;
    }
}

class EditWhileBusy : public ::testing::TestWithParam<BusyCase> {};

TEST_P(EditWhileBusy, IsRefusedOrCanBeUndone)
{
    BusyRig b;
    Workspace& w = b.rig.workspace;
    const Workspace& s = w;
    const std::vector<PointF> before = s.chain().points();
    const std::string picture = *s.picture().img_name();

    make_busy(b, GetParam().busy);
    try_edit(w, GetParam().edit);
    const std::vector<PointF> edited = s.chain().points();
    if (GetParam().busy == Busy::start_pressed && (GetParam().edit == Edit::click || GetParam().edit == Edit::insert))
        EXPECT_EQ(edited, before) << "a click after Start joined the chain";
    b.settle();
    if (!s.chain().points_fixed())
        ASSERT_TRUE(chain_consistent(w));

    // Undo, redo, undo: the same chain both times.
    if (w.undo()) {
        const std::vector<PointF> once = s.chain().points();
        ASSERT_TRUE(chain_consistent(w));
        ASSERT_TRUE(w.redo());
        b.settle();
        ASSERT_TRUE(w.undo());
        EXPECT_EQ(s.chain().points(), once);
        ASSERT_TRUE(chain_consistent(w));
    }
    // The chain the edit left (and the one before it) is somewhere back in
    // the history, on the picture it was made on.
    bool found_edited = false, found_before = false;
    for (int i = 0; i < 20; ++i) {
        const bool on_picture = *s.picture().img_name() == picture;
        found_edited = found_edited || (on_picture && s.chain().points() == edited);
        found_before = found_before || (on_picture && s.chain().points() == before);
        if (!w.undo())
            break;
        b.settle();
        ASSERT_TRUE(chain_consistent(w));
    }
    EXPECT_TRUE(found_edited) << "the chain as edited is lost";
    // An undo taken back on purpose is gone once the next step is made.
    if (GetParam().edit != Edit::undo)
        EXPECT_TRUE(found_before) << "the chain before is lost";
}

std::vector<BusyCase> every_case()
{
    std::vector<BusyCase> cases;
    for (Busy busy : {Busy::start_pressed, Busy::demonstration_asked, Busy::picture_decoding})
        for (Edit edit : {Edit::click, Edit::insert, Edit::remove, Edit::move, Edit::clear, Edit::undo, Edit::redo, Edit::restart})
            cases.push_back({busy, edit});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Busy, EditWhileBusy, ::testing::ValuesIn(every_case()),
                         [](const ::testing::TestParamInfo<BusyCase>& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// Two quick clicks right after Start: the chain straightened is the one
// clicked, its values appear, and Ctrl+Z brings back just that chain.
TEST(EditWhileBusy, ClicksRightAfterStartNeverDelayTheValues)
{
    BusyRig b;
    Workspace& w = b.rig.workspace;
    const Workspace& s = w;
    const std::vector<PointF> clicked = s.chain().points();
    w.start_btn_wrap();
    EXPECT_EQ(b.rig.ui.start_text, "Заново");
    w.add_point(600, 400);
    w.add_point(650, 420);
    b.settle();
    EXPECT_EQ(s.chain().points().size(), clicked.size());
    EXPECT_NE(b.rig.ui.coef, "    0.0000");
    ASSERT_TRUE(w.undo());
    EXPECT_EQ(s.chain().points(), clicked);
}

// ">" while a chain is on the picture, then Ctrl+Z: the chain comes back on
// the picture it lay on, with the catalogue position; Ctrl+Y steps again.
TEST(EditWhileBusy, UndoingAPictureStepBringsBackThePictureAndTheChain)
{
    BusyRig b;
    Workspace& w = b.rig.workspace;
    const Workspace& s = w;
    const std::vector<PointF> clicked = s.chain().points();
    const PictureHandle flower = s.picture().source_img();
    w.image_next(1);
    b.settle();
    ASSERT_EQ(*s.picture().img_name(), "pics/a.jpg");
    EXPECT_TRUE(s.chain().points().empty());
    ASSERT_TRUE(w.undo());
    EXPECT_EQ(*s.picture().img_name(), "pics/flower.jpg");
    EXPECT_EQ(s.picture().source_img(), flower);
    EXPECT_EQ(b.rig.ui.name_label, "pics/flower.jpg");
    EXPECT_EQ(s.catalogue().counter(), 0);
    EXPECT_EQ(s.chain().points(), clicked);
    EXPECT_TRUE(w.can_edit());
    ASSERT_TRUE(w.redo());
    EXPECT_EQ(*s.picture().img_name(), "pics/a.jpg");
    EXPECT_EQ(s.catalogue().counter(), 1);
    EXPECT_TRUE(s.chain().points().empty());
}

// Resets keep the working copies they replaced; only so many are kept.
TEST(EditWhileBusy, TheHistoryKeepsABoundedNumberOfPictures)
{
    BusyRig b;
    Workspace& w = b.rig.workspace;
    const std::size_t steps = EditHistory::kStepsWithPictures + 4;
    for (std::size_t i = 0; i < steps; ++i) {
        w.add_point(100, 100);
        w.image_next(1);
        b.settle();
    }
    std::size_t undone = 0;
    while (w.undo())
        ++undone;
    // Each kept picture step comes with the click made before it.
    EXPECT_EQ(undone, 2 * EditHistory::kStepsWithPictures);
}

}  // namespace
}  // namespace vantrel
