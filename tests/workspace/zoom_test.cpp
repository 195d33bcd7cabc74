// Zooming and panning the canvas: the view maps window pixels onto canvas
// coordinates and back, a click lands on the feature under the pointer at
// every zoom, zooming never changes a chain's points or lengths, Start
// shows the whole picture, and the sharp part drawn for a zoom lies where
// the picture's features are.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <vips/vips8>

#include "test_support.h"
#include "pictures/picture_io.h"
#include "workspace/photograph_points.h"
#include "workspace/zoom_view.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;
using testing::WorkspaceRig;

constexpr int kBlock = 10;     // working-copy pixels a side of each block of one colour
constexpr int kFileScale = 4;  // the file has four times the working copy's pixels a side
constexpr int kColumns = 8, kRows = 6;

struct Block {
    int column, row;
};

std::uint8_t red(Block b) { return static_cast<std::uint8_t>(20 + 30 * b.column); }
std::uint8_t green(Block b) { return static_cast<std::uint8_t>(20 + 40 * b.row); }

PictureHandle block_picture()
{
    auto picture = std::make_shared<Picture>();
    picture->width = kColumns * kBlock;
    picture->height = kRows * kBlock;
    picture->file_width = picture->width * kFileScale;
    picture->file_height = picture->height * kFileScale;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            picture->pixels.insert(picture->pixels.end(), {red({x / kBlock, y / kBlock}), green({x / kBlock, y / kBlock}), 128});
    return picture;
}

PointF block_centre(Block b)
{
    return {(b.column + 0.5) * kBlock - 0.5, (b.row + 0.5) * kBlock - 0.5};
}

const std::vector<Block> kMarked{{0, 0}, {2, 1}, {5, 3}, {7, 5}, {3, 4}, {3, 4}};

// One change of the view, or of the picture's place on the canvas.
struct Step {
    enum Kind { zoom, pan, fit, turn, resize } kind;
    double a = 0, b = 0, c = 0;
};

struct ZoomCase {
    std::string name;
    std::vector<Step> before_marking;
    std::vector<Step> after_marking;
};

struct ZoomRig {
    ZoomRig()
    {
        rig.workspace.speed_wrap(1000);
        rig.workspace.show_picture("pics/blocks.png", block_picture());
    }
    Workspace& workspace() { return rig.workspace; }

    void apply(const Step& step)
    {
        switch (step.kind) {
        case Step::zoom:
            workspace().zoom_at(step.a, step.b, step.c);
            break;
        case Step::pan:
            workspace().pan_by(step.a, step.b);
            break;
        case Step::fit:
            workspace().zoom_to_fit();
            break;
        case Step::turn:
            workspace().rotate(static_cast<int>(step.a));
            break;
        case Step::resize:
            workspace().resize_image(static_cast<int>(step.a), static_cast<int>(step.b));
            break;
        }
    }
    // The window pixel over a block's centre as the canvas is shown now.
    PointF on_screen(Block b)
    {
        const PointF shown = workspace().picture().turn().to_shown(block_centre(b));
        return workspace().view().to_screen(workspace().placement().to_canvas(shown));
    }
    // The working-copy pixel (upright) under a window pixel.
    PointF under(PointF screen)
    {
        const PointF canvas = workspace().view().to_canvas(screen);
        return workspace().picture().turn().to_upright(workspace().placement().to_picture(canvas));
    }
    std::vector<PointF> photograph() { return photograph_points(workspace().chain(), workspace().picture()); }

    ScratchDataDir data;
    WorkspaceRig rig{800, 500};
};

class ZoomPanTurn : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomPanTurn, EveryPointStaysOnItsPhotographPixel)
{
    ZoomRig zr;
    for (const Step& step : GetParam().before_marking)
        zr.apply(step);
    // Click each block's centre at whatever zoom the view has: the point is
    // the one under the window pixel clicked, inside its block.
    for (const Block& b : kMarked) {
        const PointF at = zr.on_screen(b);
        const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        zr.workspace().add_point(x, y);
        const PointF placed = zr.workspace().chain().points().back();
        const PointF back = zr.workspace().view().to_screen(placed);
        EXPECT_NEAR(back.x, x, 1e-9);
        EXPECT_NEAR(back.y, y, 1e-9);
        const PointF photo = zr.photograph().back();
        EXPECT_EQ(static_cast<int>(photo.x + 0.5) / (kBlock * kFileScale), b.column);
        EXPECT_EQ(static_cast<int>(photo.y + 0.5) / (kBlock * kFileScale), b.row);
    }
    const std::vector<PointF> photograph = zr.photograph();
    const std::vector<double> lengths = zr.workspace().chain().lengths();
    const PicturePlacement placed_on = zr.workspace().placement();
    bool canvas_moved = false;
    for (const Step& step : GetParam().after_marking) {
        zr.apply(step);
        canvas_moved = canvas_moved || step.kind == Step::turn || step.kind == Step::resize;
    }
    // Each point's window position maps back onto the same photograph pixel.
    const std::vector<PointF> after = zr.photograph();
    ASSERT_EQ(after.size(), photograph.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x, photograph[i].x, 1e-9) << i;
        EXPECT_NEAR(after[i].y, photograph[i].y, 1e-9) << i;
        const PointF screen = zr.workspace().view().to_screen(zr.workspace().chain().points()[i]);
        const PointF working = zr.under(screen);
        EXPECT_NEAR(working.x * kFileScale + (kFileScale - 1) / 2.0, photograph[i].x, 1e-6) << i;
        EXPECT_NEAR(working.y * kFileScale + (kFileScale - 1) / 2.0, photograph[i].y, 1e-6) << i;
    }
    // Zooming and panning change what is shown, never what is measured.
    if (!canvas_moved) {
        EXPECT_EQ(zr.workspace().placement(), placed_on);
        EXPECT_EQ(zr.workspace().chain().lengths(), lengths);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ZoomPanTurn,
    ::testing::Values(
        ZoomCase{"fitted", {}, {}},
        ZoomCase{"zoomedIn", {{Step::zoom, 3.0, 400, 250}}, {}},
        ZoomCase{"zoomedAtACorner", {{Step::zoom, 5.0, 10, 10}}, {{Step::zoom, 0.5, 700, 400}}},
        ZoomCase{"zoomedAndPanned", {{Step::zoom, 4.0, 200, 100}, {Step::pan, -150, -90}}, {{Step::pan, 300, 200}}},
        ZoomCase{"markedFittedThenZoomed", {}, {{Step::zoom, 6.0, 300, 300}, {Step::pan, 40, -70}}},
        ZoomCase{"zoomedOutBeyondTheWhole", {{Step::zoom, 2.0, 400, 250}, {Step::zoom, 0.1, 400, 250}}, {}},
        ZoomCase{"markedZoomedThenFitted", {{Step::zoom, 2.5, 600, 100}}, {{Step::fit}}},
        ZoomCase{"turnedThenZoomed", {{Step::turn, 1}, {Step::zoom, 3.0, 400, 250}}, {{Step::turn, -1}}},
        ZoomCase{"zoomedThenTurned", {{Step::zoom, 3.0, 400, 250}}, {{Step::turn, 2}, {Step::zoom, 2.0, 100, 400}}},
        ZoomCase{"zoomedThenResized", {{Step::zoom, 3.0, 500, 200}}, {{Step::resize, 640, 720}, {Step::pan, 30, 30}}}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST(ZoomView, KeepsThePointUnderTheAnchorAndStaysOnThePicture)
{
    // A 400 x 300 picture fitted into 800 x 500: drawn 667 x 500, grey at the sides.
    const PicturePlacement placement(400, 300, 800, 500);
    ZoomView view;
    const PointF anchor{600.0, 120.0};
    const PointF held = view.to_canvas(anchor);
    ASSERT_TRUE(view.zoom_by(2.0, anchor, placement, 100));
    const PointF now = view.to_screen(held);
    EXPECT_NEAR(now.x, anchor.x, 1e-9);
    EXPECT_NEAR(now.y, anchor.y, 1e-9);
    // Panned far away, the window stops at the picture's edges.
    view.pan_by(-1e6, -1e6, placement);
    const ZoomView::Area shown = view.visible(placement);
    EXPECT_DOUBLE_EQ(shown.right, placement.left() + placement.width());
    EXPECT_DOUBLE_EQ(shown.bottom, placement.top() + placement.height());
    // Never further out than the whole picture, never further in than the most.
    EXPECT_FALSE(ZoomView().zoom_by(0.5, anchor, placement, 100));
    view.zoom_by(1000.0, anchor, placement, 12.5);
    EXPECT_DOUBLE_EQ(view.zoom(), 12.5);
    // Fitted again: exactly the identity.
    EXPECT_TRUE(view.fit());
    for (const PointF p : {PointF{0, 0}, PointF{799, 499}, PointF{123.25, 77.5}})
        EXPECT_EQ(view.to_screen(p), p);
}

TEST(ZoomView, ZoomsInUntilAPhotographPixelCoversEightScreenPixels)
{
    // A 4000-pixel-wide photograph, its working copy 1920 wide, on a 1000-pixel canvas.
    const PicturePlacement placement(1920, 1440, 1000, 750);
    const double most = ZoomView::most_zoom(placement, 4000);
    ZoomView view;
    view.zoom_by(1e9, {500, 375}, placement, most);
    EXPECT_NEAR(view.photo_scale(placement, 4000), 8.0, 1e-9);
    // A small photograph already enlarged eight times when fitted does not zoom.
    EXPECT_DOUBLE_EQ(ZoomView::most_zoom(PicturePlacement(50, 40, 1000, 800), 50), 1.0);
}

TEST(Zoom, ClicksAndMarkersKeepTheirScreenSize)
{
    ZoomRig zr;
    Workspace& ws = zr.workspace();
    ws.zoom_at(3.0, 400, 250);
    ASSERT_DOUBLE_EQ(ws.view().zoom(), 3.0);
    ws.add_point(300, 200);
    ws.add_point(340, 200);  // 40 window pixels: 40 / 3 canvas pixels at zoom 3
    ASSERT_EQ(ws.chain().size(), 2u);
    EXPECT_NEAR(ws.chain().lengths().at(0), 40.0 / 3.0, 1e-9);
    // A marker covers ten window pixels round its point whatever the zoom.
    EXPECT_EQ(ws.marker_under(348, 200), std::optional<std::size_t>(1));
    EXPECT_EQ(ws.marker_under(352, 200), std::nullopt);
    ws.right_press(300, 209);
    EXPECT_EQ(ws.chain().size(), 1u);
}

TEST(Zoom, StartAndADemonstrationShowTheWholePicture)
{
    ZoomRig zr;
    Workspace& ws = zr.workspace();
    ws.add_point(100, 100);
    ws.add_point(300, 200);
    ws.zoom_at(3.0, 200, 200);
    ASSERT_TRUE(ws.view().zoomed());
    ws.start_btn_wrap();
    EXPECT_FALSE(ws.view().zoomed());
    EXPECT_FALSE(ws.canvas().zoomed().view.zoomed());
    // No zooming from Start on, until the chain can be edited again.
    EXPECT_FALSE(ws.zoom_at(2.0, 200, 200));
    ws.restart();
    EXPECT_TRUE(ws.zoom_at(2.0, 200, 200));
    ws.demo_start();
    EXPECT_FALSE(ws.view().zoomed());
}

TEST(Zoom, TheSharpPartShowsEachFeatureWhereTheViewPutsIt)
{
    ZoomRig zr;
    Workspace& ws = zr.workspace();
    ws.zoom_at(3.0, 250, 180);
    zr.rig.run_ticks(1);  // the inline executor has made it; the tick shows it
    const ZoomedDrawing& drawn = ws.canvas().zoomed();
    ASSERT_TRUE(drawn.sharp);
    EXPECT_DOUBLE_EQ(drawn.sharp_zoom, ws.view().zoom());
    const double z = ws.view().zoom();
    int checked = 0;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Block b{column, row};
            const PointF screen = zr.on_screen(b);
            // Its pixel in the sharp part: edges from the part's canvas area.
            const int px = static_cast<int>(std::floor((screen.x + 0.5) - (drawn.sharp_area.left - ws.view().origin().x) * z));
            const int py = static_cast<int>(std::floor((screen.y + 0.5) - (drawn.sharp_area.top - ws.view().origin().y) * z));
            if (px < 0 || py < 0 || px >= drawn.sharp->width || py >= drawn.sharp->height)
                continue;
            const std::uint8_t* pixel = &drawn.sharp->pixels[(std::size_t(py) * drawn.sharp->width + px) * 3];
            EXPECT_NEAR(pixel[0], red(b), 2) << column << "," << row;
            EXPECT_NEAR(pixel[1], green(b), 2) << column << "," << row;
            ++checked;
        }
    }
    EXPECT_GE(checked, 4);
}

// A photograph four times its working copy's size whose blocks each have a
// black line one photograph pixel wide down their middle: a line the
// working copy only has as a pale trace.
std::string write_lined_photograph(const std::string& name)
{
    const int width = kColumns * kBlock * kFileScale, height = kRows * kBlock * kFileScale;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Block b{x / (kBlock * kFileScale), y / (kBlock * kFileScale)};
            const bool line = x % (kBlock * kFileScale) == kBlock * kFileScale / 2;
            std::uint8_t* at = &pixels[(std::size_t(y) * width + x) * 3];
            at[0] = line ? 0 : red(b);
            at[1] = line ? 0 : green(b);
            at[2] = line ? 0 : 128;
        }
    }
    vips::VImage::new_from_memory(pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR)
        .write_to_file(name.c_str());
    return name;
}

class BeyondTheWorkingCopy : public ::testing::TestWithParam<int> {};

TEST_P(BeyondTheWorkingCopy, TheSharpPartComesFromThePhotographTurnedAsShown)
{
    ZoomRig zr;
    Workspace& ws = zr.workspace();
    const std::string path = write_lined_photograph((zr.data.path() / "lined.png").string());
    ws.show_picture(path, std::make_shared<const Picture>(decode_working_copy(path, kColumns * kBlock)));
    ASSERT_TRUE(GetParam() == 0 || ws.rotate(GetParam()));
    ws.zoom_at(2.0, 400, 250);
    ASSERT_GT(ws.view().photo_scale(ws.placement(), ws.picture().shown_img()->file_width), 2.0);
    zr.rig.run_ticks(1);
    const ZoomedDrawing& drawn = ws.canvas().zoomed();
    ASSERT_TRUE(drawn.sharp);
    const double z = ws.view().zoom();
    // The screen pixel over a photograph pixel, in the sharp part.
    const auto sharp_pixel = [&](PointF photo) -> const std::uint8_t* {
        const PointF working{(photo.x + 0.5) / kFileScale - 0.5, (photo.y + 0.5) / kFileScale - 0.5};
        const PointF screen =
            ws.view().to_screen(ws.placement().to_canvas(ws.picture().turn().to_shown(working)));
        const int px = static_cast<int>(std::floor(screen.x + 0.5 - (drawn.sharp_area.left - ws.view().origin().x) * z));
        const int py = static_cast<int>(std::floor(screen.y + 0.5 - (drawn.sharp_area.top - ws.view().origin().y) * z));
        if (px < 0 || py < 0 || px >= drawn.sharp->width || py >= drawn.sharp->height)
            return nullptr;
        return &drawn.sharp->pixels[(std::size_t(py) * drawn.sharp->width + px) * 3];
    };
    int lines_seen = 0;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Block b{column, row};
            const double middle_x = (column + 0.5) * kBlock * kFileScale, middle_y = (row + 0.5) * kBlock * kFileScale;
            const std::uint8_t* on_line = sharp_pixel({middle_x, middle_y});
            const std::uint8_t* beside = sharp_pixel({middle_x - kBlock, middle_y});
            if (!on_line || !beside)
                continue;
            EXPECT_LT(on_line[0] + on_line[1], 80) << column << "," << row;
            EXPECT_NEAR(beside[0], red(b), 3) << column << "," << row;
            EXPECT_NEAR(beside[1], green(b), 3) << column << "," << row;
            ++lines_seen;
        }
    }
    EXPECT_GE(lines_seen, 2);
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, BeyondTheWorkingCopy, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace vantrel
