// Turning the picture by quarter turns: the chain stays on the features it
// marks, in the photograph's own pixels nothing moves, four turns give back
// what there was, the history's steps come back on their features, and
// nothing turns once the chain is being straightened.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chain_check.h"
#include "test_support.h"
#include "measurement/results_table.h"
#include "pictures/quarter_turns.h"
#include "workspace/chain_results.h"
#include "workspace/fitted_picture.h"
#include "workspace/photograph_points.h"

namespace vantrel {
namespace {

using testing::chain_consistent;
using testing::ScratchDataDir;
using testing::WorkspaceRig;

constexpr int kBlock = 10;      // picture pixels a side of each block of one colour
constexpr int kFileScale = 4;   // the file has four times the working copy's pixels a side

struct Block {
    int column, row;
};

// A picture of blocks, each of its own colour, so that what lies under a
// point shows which block it marks.
struct BlockPicture {
    int columns, rows;

    std::uint8_t red(Block b) const { return static_cast<std::uint8_t>(30 + 50 * b.column); }
    std::uint8_t green(Block b) const { return static_cast<std::uint8_t>(20 + 40 * b.row); }
    PointF centre(Block b) const
    {
        return {(b.column + 0.5) * kBlock - 0.5, (b.row + 0.5) * kBlock - 0.5};
    }
    PictureHandle make() const
    {
        auto picture = std::make_shared<Picture>();
        picture->width = columns * kBlock;
        picture->height = rows * kBlock;
        picture->file_width = picture->width * kFileScale;
        picture->file_height = picture->height * kFileScale;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                const Block b{x / kBlock, y / kBlock};
                picture->pixels.insert(picture->pixels.end(), {red(b), green(b), 128});
            }
        }
        return picture;
    }
};

// A tall stem on a wide canvas, and a square picture, which lies on the
// canvas exactly as it did after a turn: only the turn tells them apart.
const BlockPicture kTall{4, 6};
const BlockPicture kSquare{5, 5};
const std::vector<Block> kMarked{{0, 0}, {1, 2}, {3, 1}, {2, 4}, {3, 3}};

struct TurnRig {
    explicit TurnRig(const BlockPicture& blocks) : blocks(blocks)
    {
        rig.workspace.speed_wrap(1000);
        rig.workspace.show_picture("pics/blocks.png", blocks.make());
    }

    Workspace& workspace() { return rig.workspace; }
    // Where the centre of a block is on the canvas, whichever way the picture is turned.
    PointF on_canvas(Block b)
    {
        return workspace().placement().to_canvas(workspace().picture().turn().to_shown(blocks.centre(b)));
    }
    void click_block(Block b)
    {
        const PointF at = on_canvas(b);
        rig.click(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    }
    void mark(const std::vector<Block>& marked)
    {
        for (const Block& b : marked)
            click_block(b);
    }
    std::vector<PointF> photograph() const
    {
        return photograph_points(rig.workspace.chain(), rig.workspace.picture());
    }

    ScratchDataDir data;  // first: the rig reads the pictures in it
    WorkspaceRig rig{800, 360};
    BlockPicture blocks;
};

::testing::AssertionResult same_points(const std::vector<PointF>& got, const std::vector<PointF>& expected,
                                       double within = 1e-9)
{
    if (got.size() != expected.size())
        return ::testing::AssertionFailure() << got.size() << " points for " << expected.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::abs(got[i].x - expected[i].x) > within || std::abs(got[i].y - expected[i].y) > within)
            return ::testing::AssertionFailure() << "point " << i << " at " << got[i].x << ", " << got[i].y
                                                 << " for " << expected[i].x << ", " << expected[i].y;
    }
    return ::testing::AssertionSuccess();
}

// Each marker lies on its block as the canvas draws the picture.
::testing::AssertionResult on_blocks(TurnRig& t, const std::vector<Block>& marked)
{
    const Picture& drawn = *t.workspace().picture().img();
    const std::vector<PointF>& points = t.workspace().chain().points();
    if (points.size() != marked.size())
        return ::testing::AssertionFailure() << points.size() << " points for " << marked.size() << " blocks";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const long x = std::lround(points[i].x), y = std::lround(points[i].y);
        const std::uint8_t* under = &drawn.pixels[(std::size_t(y) * drawn.width + std::size_t(x)) * 3];
        if (std::abs(under[0] - t.blocks.red(marked[i])) > 6 || std::abs(under[1] - t.blocks.green(marked[i])) > 6)
            return ::testing::AssertionFailure() << "point " << i << " lies on " << int(under[0]) << ", "
                                                 << int(under[1]) << ", not on its block";
    }
    return ::testing::AssertionSuccess();
}

class TurnBy : public ::testing::TestWithParam<int> {};

TEST_P(TurnBy, EveryPointStaysOnItsFeatureAndItsPhotographPixel)
{
    const int turns = GetParam();
    TurnRig t(kTall);
    t.mark(kMarked);
    const std::vector<PointF> photograph = t.photograph();
    const std::vector<double> lengths = t.workspace().chain().lengths();
    const double scale = t.workspace().placement().scale_x();

    ASSERT_TRUE(t.workspace().rotate(turns));

    const Workspace& s = t.workspace();
    const bool sideways = turns % 2 != 0;
    EXPECT_EQ(s.picture().turn().quarter_turns(), clockwise_quarter_turns(turns));
    EXPECT_EQ(s.placement().picture_width(), sideways ? kTall.rows * kBlock : kTall.columns * kBlock);
    EXPECT_TRUE(chain_consistent(s));
    EXPECT_TRUE(on_blocks(t, kMarked));
    EXPECT_TRUE(same_points(t.photograph(), photograph));
    // From the markers' canvas places alone, back to the photograph.
    std::vector<PointF> from_canvas;
    for (const PointF& at : s.chain().points()) {
        const PointF upright = s.picture().turn().to_upright(s.placement().to_picture(at));
        from_canvas.push_back(photo_pixels(upright, kTall.columns * kBlock, kTall.rows * kBlock,
                                           kTall.columns * kBlock * kFileScale, kTall.rows * kBlock * kFileScale));
    }
    EXPECT_TRUE(same_points(from_canvas, photograph, 1e-6));
    // The lengths on the canvas are measured again at the scale the picture
    // is drawn at now, as after a resize.
    const double rescaled = s.placement().scale_x() / scale;
    ASSERT_EQ(s.chain().lengths().size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i)
        EXPECT_NEAR(s.chain().lengths()[i], lengths[i] * rescaled, lengths[i] * rescaled * 0.01) << i;
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, TurnBy, ::testing::Values(1, 2, 3, -1, -2, -3, 5));

TEST(PictureRotation, ATallPictureTurnedSidewaysFillsMoreOfAWideCanvas)
{
    TurnRig t(kTall);
    const PicturePlacement upright = t.workspace().placement();
    ASSERT_TRUE(t.workspace().rotate(1));
    const PicturePlacement turned = t.workspace().placement();
    EXPECT_GT(turned.width() * turned.height(), 2 * upright.width() * upright.height());
    // What the canvas shows is the turned picture, fitted as any picture is.
    const PictureHandle& shown = t.workspace().picture().shown_img();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixels, turned_picture(*t.workspace().picture().source_img(), 1).pixels);
    EXPECT_EQ(t.workspace().picture().img()->pixels, fit_picture(*shown, turned).pixels);
}

TEST(PictureRotation, NoWholeTurnIsATurn)
{
    for (int turns : {0, 4, -8}) {
        TurnRig t(kTall);
        t.mark(kMarked);
        const std::vector<PointF> points = t.workspace().chain().points();
        EXPECT_FALSE(t.workspace().rotate(turns)) << turns;
        EXPECT_EQ(t.workspace().chain().points(), points);
        EXPECT_EQ(t.workspace().picture().turn().quarter_turns(), 0);
    }
}

TEST(PictureRotation, FourTurnsGiveBackTheSameChainAndPicture)
{
    for (int step : {1, -1}) {
        TurnRig t(kTall);
        t.mark(kMarked);
        const Workspace& s = t.workspace();
        const std::vector<PointF> points = s.chain().points();
        const std::vector<PointF> on_picture = s.chain().picture_points();
        const std::vector<double> lengths = s.chain().lengths();
        const std::vector<std::uint8_t> drawn = s.picture().img()->pixels;
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(t.workspace().rotate(step));
        EXPECT_TRUE(same_points(s.chain().points(), points)) << step;
        EXPECT_TRUE(same_points(s.chain().picture_points(), on_picture)) << step;
        ASSERT_EQ(s.chain().lengths().size(), lengths.size());
        for (std::size_t i = 0; i < lengths.size(); ++i)
            EXPECT_NEAR(s.chain().lengths()[i], lengths[i], 1e-9);
        EXPECT_EQ(s.picture().shown_img(), s.picture().source_img());
        EXPECT_EQ(s.picture().img()->pixels, drawn) << step;
        EXPECT_TRUE(chain_consistent(s));
    }
}

// The measurement is the photograph's: the saved points and the reading
// (from the lengths in its pixels) are those of the chain marked upright;
// the values from the rescaled canvas lengths agree to their rounding.
TEST(PictureRotation, TheMeasurementIsTheSameOnATurnedPicture)
{
    TurnRig upright(kTall);
    upright.mark(kMarked);
    TurnRig turned(kTall);
    turned.mark(kMarked);
    ASSERT_TRUE(turned.workspace().rotate(1));
    for (TurnRig* t : {&upright, &turned}) {
        t->workspace().start_btn_wrap();
        t->rig.ticks_until_idle();
        t->rig.run_ticks(5);  // the reading's ticks
        ASSERT_TRUE(t->workspace().chain().lengths_rescaled());
    }
    const ChainResults a = chain_results(upright.workspace());
    const ChainResults b = chain_results(turned.workspace());
    EXPECT_TRUE(same_points(b.photo_points, a.photo_points));
    ASSERT_TRUE(a.reading && b.reading);
    EXPECT_NEAR(b.reading->coef, a.reading->coef, 1e-9);
    EXPECT_EQ(b.reading->verdict, a.reading->verdict);
    ASSERT_TRUE(a.values && b.values);
    EXPECT_NEAR(b.values->coef, a.values->coef, 0.01);
    EXPECT_NEAR(b.values->coef, a.reading->coef, 0.01);
}

// Edits made on a picture turned one way (or upright), undone and redone
// after it has been turned another way.
enum class Edit { add, remove, move, clear, restart, other_picture, straightened_then_restart };

struct UndoCase {
    Edit edit;
    const BlockPicture* blocks;
    int turned_before;  // when the chain is marked and edited
    int turns;          // after the edit
};

void PrintTo(const UndoCase& c, std::ostream* out)
{
    static const char* const edit[] = {"add",     "remove",        "move", "clear",
                                       "restart", "other_picture", "straightened_then_restart"};
    const auto turns = [](int n) { return (n < 0 ? "minus" : "") + std::to_string(std::abs(n)); };
    *out << edit[static_cast<int>(c.edit)] << (c.blocks == &kTall ? "_tall_" : "_square_")
         << turns(c.turned_before) << "_then_" << turns(c.turns);
}

class UndoAfterTurn : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoAfterTurn, PutsThePointsBackOnTheirFeatures)
{
    const UndoCase& c = GetParam();
    TurnRig t(*c.blocks);
    t.rig.workspace.catalogue().assign({"pics/blocks.png", "pics/flower.jpg"}, 0);
    if (c.turned_before != 0)
        ASSERT_TRUE(t.workspace().rotate(c.turned_before));
    t.mark(kMarked);
    const std::vector<PointF> marked = t.photograph();
    std::vector<Block> after_edit = kMarked;
    const Block moved_to{2, 3};
    switch (c.edit) {
    case Edit::add:
        t.click_block(moved_to);
        after_edit.push_back(moved_to);
        break;
    case Edit::remove:
        ASSERT_TRUE(t.workspace().delete_point(2));
        after_edit.erase(after_edit.begin() + 2);
        break;
    case Edit::move: {
        const PointF to = t.on_canvas(moved_to);
        ASSERT_TRUE(t.workspace().move_point(1, std::round(to.x), std::round(to.y)));
        after_edit[1] = moved_to;
        break;
    }
    case Edit::clear: t.workspace().clear_chain(); after_edit.clear(); break;
    case Edit::restart: t.workspace().restart(); after_edit.clear(); break;
    case Edit::other_picture: t.workspace().image_next(1); after_edit.clear(); break;
    case Edit::straightened_then_restart:
        // The reset stands in for the Start step: undone, the chain comes back as clicked.
        t.workspace().start_btn_wrap();
        t.rig.ticks_until_idle();
        t.workspace().restart();
        after_edit.clear();
        break;
    }
    const std::vector<PointF> edited = t.photograph();
    // A new picture starts upright; the picture brought back by an undo, too.
    if (c.edit == Edit::other_picture)
        EXPECT_EQ(t.workspace().picture().turn().quarter_turns(), 0);
    ASSERT_TRUE(t.workspace().rotate(c.turns));

    ASSERT_TRUE(t.workspace().undo());
    const Workspace& s = t.workspace();
    EXPECT_EQ(s.picture().img_name(), "pics/blocks.png");
    EXPECT_TRUE(chain_consistent(s));
    EXPECT_TRUE(same_points(t.photograph(), marked, 1e-6));
    EXPECT_TRUE(on_blocks(t, kMarked));

    ASSERT_TRUE(t.workspace().redo());
    EXPECT_TRUE(chain_consistent(s));
    if (c.edit == Edit::other_picture)
        return;  // the chain went with the picture stepped from
    EXPECT_TRUE(same_points(t.photograph(), edited, 1e-6));
    EXPECT_TRUE(on_blocks(t, after_edit));
}

std::vector<UndoCase> undo_cases()
{
    std::vector<UndoCase> cases;
    for (Edit edit : {Edit::add, Edit::remove, Edit::move, Edit::clear, Edit::restart, Edit::other_picture,
                      Edit::straightened_then_restart}) {
        for (const BlockPicture* blocks : {&kTall, &kSquare}) {
            for (const auto& [before, after] : {std::pair{0, 1}, {0, 2}, {0, -1}, {1, 1}, {-1, 2}})
                cases.push_back({edit, blocks, before, after});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoAfterTurn, ::testing::ValuesIn(undo_cases()),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// While the chain is straightened, and during a demonstration, the picture
// stays as it is; once reset, it turns again.
enum class Busy { start_pressed, straightened, demonstration_asked };

TEST(PictureRotation, IsRefusedFromStartOnAndDuringADemonstration)
{
    for (Busy busy : {Busy::start_pressed, Busy::straightened, Busy::demonstration_asked}) {
        TurnRig t(kTall);
        t.mark(kMarked);
        switch (busy) {
        case Busy::start_pressed: t.workspace().start_btn_wrap(); break;
        case Busy::straightened:
            t.workspace().start_btn_wrap();
            t.rig.ticks_until_idle();
            break;
        case Busy::demonstration_asked: t.workspace().demo_start(); break;
        }
        const std::vector<PointF> points = t.workspace().chain().points();
        const PicturePlacement placement = t.workspace().placement();
        EXPECT_FALSE(t.workspace().rotate(1)) << static_cast<int>(busy);
        EXPECT_FALSE(t.workspace().rotate(-1)) << static_cast<int>(busy);
        EXPECT_EQ(t.workspace().picture().turn().quarter_turns(), 0);
        EXPECT_EQ(t.workspace().placement(), placement);
        EXPECT_EQ(t.workspace().chain().points(), points);
    }
    TurnRig t(kTall);
    t.mark(kMarked);
    t.workspace().start_btn_wrap();
    t.rig.ticks_until_idle();
    t.workspace().restart();
    EXPECT_TRUE(t.workspace().rotate(1));
}

TEST(PictureRotation, AHiddenCanvasShowsTheTurnedPictureWhenItComesBack)
{
    TurnRig t(kTall);
    t.mark(kMarked);
    t.workspace().set_canvas_shown(false);
    ASSERT_TRUE(t.workspace().rotate(1));
    t.workspace().set_canvas_shown(true);
    const CanvasPicture& picture = t.workspace().picture();
    ASSERT_TRUE(picture.img());
    EXPECT_EQ(picture.img()->pixels, fit_picture(*picture.shown_img(), t.workspace().placement()).pixels);
    EXPECT_TRUE(on_blocks(t, kMarked));
}

}  // namespace
}  // namespace vantrel
