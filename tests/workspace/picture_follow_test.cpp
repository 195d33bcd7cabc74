// The chain stays on the features it marks when the canvas changes size,
// and on the canvas when another picture is shown beneath it.

#include <gtest/gtest.h>

#include <vector>

#include "test_support.h"
#include "measurement/distance.h"

namespace vantrel {
namespace {

using testing::RecordingUi;
using testing::ScratchDataDir;
using testing::WorkspaceRig;

PointF centre_of(const CanvasModel& canvas, ItemId id)
{
    const CanvasItem* item = canvas.find(id);
    EXPECT_NE(item, nullptr);
    return item ? PointF{(item->x1 + item->x2) / 2, (item->y1 + item->y2) / 2} : PointF{};
}

void expect_at(PointF shown, PointF expected, const char* what, std::size_t i)
{
    EXPECT_NEAR(shown.x, expected.x, 1e-9) << what << " " << i;
    EXPECT_NEAR(shown.y, expected.y, 1e-9) << what << " " << i;
}

// Markers centred on `at`; lines from each point to the next.
void expect_drawn_at(const CanvasModel& canvas, const std::vector<ItemId>& markers,
                     const std::vector<ItemId>& lines, const std::vector<PointF>& at,
                     const char* what)
{
    ASSERT_EQ(markers.size(), at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        expect_at(centre_of(canvas, markers[i]), at[i], what, i);
        const CanvasItem* marker = canvas.find(markers[i]);
        EXPECT_DOUBLE_EQ(marker->x2 - marker->x1, 2.0 * Workspace::kBrushSize);
    }
    ASSERT_EQ(lines.size() + 1, at.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CanvasItem* line = canvas.find(lines[i]);
        ASSERT_NE(line, nullptr);
        expect_at({line->x1, line->y1}, at[i], what, i);
        expect_at({line->x2, line->y2}, at[i + 1], what, i + 1);
    }
}

// The items above the picture (which is fitted again at a resize).
std::vector<ItemId> stacking(const CanvasModel& canvas)
{
    std::vector<ItemId> ids;
    for (const CanvasItem& item : canvas.items()) {
        if (item.kind != ItemKind::picture)
            ids.push_back(item.id);
    }
    return ids;
}

// flower.jpg here is 64 x 36. On an 800 x 360 canvas it is drawn 640 x 360
// from x = 80 (ten canvas pixels a picture pixel); on 400 x 600, 400 x 225
// from y = 187 (6.25 a pixel). The last click falls on the bare canvas left
// of the picture: it still counts, and follows too.
const std::vector<PointF> kClicks{{100, 50}, {300, 200}, {500, 100}, {700, 340}, {10, 300}};

PointF moved_to_tall_canvas(PointF click)
{
    const double px = (click.x - 80 + 0.5) / 10 - 0.5, py = (click.y + 0.5) / 10 - 0.5;
    return {(px + 0.5) * 6.25 - 0.5, 187 + (py + 0.5) * 6.25 - 0.5};
}

TEST(PictureFollow, BeforeStartTheChainFollowsThePictureAndIsMeasuredAgain)
{
    ScratchDataDir data;
    WorkspaceRig rig(800, 360);
    const Workspace& s = rig.workspace;
    for (const PointF& click : kClicks)
        rig.click(static_cast<int>(click.x), static_cast<int>(click.y));
    const std::vector<ItemId> before_ids = stacking(rig.workspace.canvas());
    const std::vector<double> before_lengths = s.chain().lengths();

    rig.workspace.resize_image(400, 600);
    rig.workspace.tick();

    std::vector<PointF> expected;
    for (const PointF& click : kClicks)
        expected.push_back(moved_to_tall_canvas(click));
    ASSERT_EQ(s.chain().points().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expect_at(s.chain().points()[i], expected[i], "point", i);
    const CanvasModel& canvas = rig.workspace.canvas();
    expect_drawn_at(canvas, s.chain().point_obj(), s.chain().line_obj(), expected, "marker");
    expect_drawn_at(canvas, s.chain().ghost_point_obj(), s.chain().ghost_line_obj(), expected, "ghost");
    // The same items in the same stacking order, only moved.
    EXPECT_EQ(stacking(canvas), before_ids);

    // Lengths measured from the new places: one common scale, 0.625.
    ASSERT_EQ(s.chain().lengths().size(), before_lengths.size());
    for (std::size_t i = 0; i < s.chain().lengths().size(); ++i) {
        EXPECT_DOUBLE_EQ(s.chain().lengths()[i], dist(s.chain().points()[i].x, s.chain().points()[i].y, s.chain().points()[i + 1].x,
                                            s.chain().points()[i + 1].y));
        EXPECT_NEAR(s.chain().lengths()[i], before_lengths[i] * 0.625, 1e-9);
    }

    // A click after the resize joins the chain at the new scale, and a
    // resize back returns every point to where it was clicked.
    rig.click(200, 100);
    rig.workspace.resize_image(800, 360);
    for (std::size_t i = 0; i < kClicks.size(); ++i)
        expect_at(s.chain().points()[i], kClicks[i], "point back", i);
    EXPECT_EQ(s.chain().picture_points().size(), s.chain().points().size());
}

TEST(PictureFollow, AfterStartOnlyTheGhostFollowsAndTheValuesAreRecalculated)
{
    ScratchDataDir data;
    WorkspaceRig rig(800, 360);
    const Workspace& s = rig.workspace;
    for (const PointF& click : kClicks)
        rig.click(static_cast<int>(click.x), static_cast<int>(click.y));
    rig.workspace.speed_wrap(1000);
    rig.workspace.start_btn_wrap();
    rig.ticks_until_idle();
    rig.workspace.tick();
    ASSERT_TRUE(s.chain().lengths_rescaled());
    const auto points = s.chain().points();
    const auto lengths = s.chain().lengths();
    std::vector<PointF> on_band;
    for (ItemId id : s.chain().point_obj())
        on_band.push_back(centre_of(rig.workspace.canvas(), id));
    const std::string coef = rig.ui.coef;

    rig.workspace.resize_image(400, 600);
    EXPECT_TRUE(s.results().calculation_state());
    rig.workspace.tick();
    EXPECT_EQ(rig.ui.coef, coef);

    std::vector<PointF> expected;
    for (const PointF& click : kClicks)
        expected.push_back(moved_to_tall_canvas(click));
    expect_drawn_at(rig.workspace.canvas(), s.chain().ghost_point_obj(), s.chain().ghost_line_obj(), expected, "ghost");
    for (std::size_t i = 0; i < on_band.size(); ++i)
        expect_at(centre_of(rig.workspace.canvas(), s.chain().point_obj()[i]), on_band[i], "on the band", i);
    EXPECT_EQ(s.chain().points(), points);
    EXPECT_EQ(s.chain().lengths(), lengths);
}

// flower.jpg (64 x 36) on 700 x 900 is drawn 700 x 394 from y = 253.
PointF preset_on_700_by_900(std::size_t i)
{
    return {(kDemoPresetPoints[i].x + 0.5) / 1280 * 700 - 0.5,
            253 + (kDemoPresetPoints[i].y + 0.5) / 720 * 394 - 0.5};
}

TEST(PictureFollow, ADemonstrationResizedOnTheWayStillPlacesItsPointsOnThePicture)
{
    ScratchDataDir data;
    WorkspaceRig rig(1280, 720);
    rig.session.costil = 1;
    rig.workspace.tick();
    const Workspace& s = rig.workspace;
    rig.workspace.demo_start();
    rig.run_ticks(100);  // half way along the first leg
    ASSERT_TRUE(s.demonstration().demo_point());
    const PointF cursor = *s.demonstration().demo_point();
    rig.workspace.resize_image(640, 900);
    // The cursor keeps its place on the picture: half the scale, and the
    // picture drawn 640 x 360 from y = 270.
    EXPECT_NEAR(s.demonstration().demo_point()->x, (cursor.x + 0.5) / 2 - 0.5, 1e-9);
    EXPECT_NEAR(s.demonstration().demo_point()->y, 270 + (cursor.y + 0.5) / 2 - 0.5, 1e-9);
    const CanvasItem* item = rig.workspace.canvas().find(*s.demonstration().demo_obj());
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->x1 + Workspace::kCursorSize / 2.0, s.demonstration().demo_point()->x, 1e-9);

    // Resized again in the middle of later legs.
    while (s.chain().points().size() < 6)
        rig.run_ticks(1);
    rig.workspace.resize_image(1000, 900);
    rig.run_ticks(25);
    rig.workspace.resize_image(700, 900);
    rig.ticks_until_idle();
    ASSERT_EQ(s.chain().points().size(), 15u);
    for (std::size_t i = 0; i < 15; ++i)
        expect_at(s.chain().points()[i], preset_on_700_by_900(i), "demonstration point", i);
}

// A demonstration resumed after an interruption shows the default picture
// beneath a chain drawn on another: the chain keeps its canvas place, and
// from then on follows the picture it now lies on.
TEST(PictureFollow, ANewPictureBeneathTheChainKeepsItsCanvasPlace)
{
    ScratchDataDir data;
    WorkspaceRig rig(800, 360);
    const Workspace& s = rig.workspace;
    rig.click(200, 100);
    rig.click(400, 300);
    // leaves.png, 40 x 30, on 800 x 360: drawn 480 x 360 from x = 160.
    rig.workspace.load_img(std::string("pics/leaves.png"));
    EXPECT_EQ(s.chain().points(), (std::vector<PointF>{{200, 100}, {400, 300}}));
    // On 400 x 600: drawn 400 x 300 from y = 150.
    rig.workspace.resize_image(400, 600);
    const auto moved = [](PointF c) {
        const double px = (c.x - 160 + 0.5) / 12 - 0.5, py = (c.y + 0.5) / 12 - 0.5;
        return PointF{(px + 0.5) * 10 - 0.5, 150 + (py + 0.5) * 10 - 0.5};
    };
    expect_at(s.chain().points()[0], moved({200, 100}), "point", 0);
    expect_at(s.chain().points()[1], moved({400, 300}), "point", 1);
}

TEST(PictureFollow, WithoutAPictureTheChainStaysPut)
{
    ScratchDataDir data;
    RecordingUi ui;
    SessionFlags session;
    Workspace workspace(ui, session);
    workspace.resize_image(400, 300);
    workspace.add_point(10, 20);
    workspace.add_point(40, 60);
    workspace.resize_image(800, 100);
    EXPECT_EQ(workspace.chain().points(), (std::vector<PointF>{{10, 20}, {40, 60}}));
    EXPECT_DOUBLE_EQ(workspace.chain().lengths().at(0), 50.0);
}

}  // namespace
}  // namespace vantrel
