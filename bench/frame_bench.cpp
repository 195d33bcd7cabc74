// One animation frame, model step plus canvas paint, for long chains.
//   frame_bench POINTS REPS   prints "frame_ms <median>" for a chain of POINTS
// The chain is clicked along a wavy structure across a textured 1600 x 900
// canvas and straightened at the slowest speed; the first frame (which lays out the band
// and caches the still part of the canvas) is timed apart as first_frame_ms.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "measurement/histogram_plan.h"
#include "bench/median_timer.h"
#include "bench/silent_ui.h"
#include "widgets/canvas_view.h"
#include "workspace/workspace.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int points = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    constexpr int width = 1600, height = 900;

    vantrel::bench::SilentUi ui;
    vantrel::SessionFlags session;
    session.costil = 2;
    vantrel::Workspace workspace(ui, session);
    vantrel::CanvasView view(workspace.canvas());
    view.resize(width, height);
    workspace.canvas().set_size(width, height);

    // A textured picture under the chain, as on a real photograph.
    auto picture = std::make_shared<vantrel::Picture>();
    picture->width = width;
    picture->height = height;
    picture->pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < picture->pixels.size(); ++i)
        picture->pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    workspace.show_picture("texture", picture);
    workspace.restart();

    // Clicked along a wavy structure from left to right, as a student would,
    // each click off the feature by up to a quarter of the spacing (at least
    // a pixel).
    std::mt19937 random(7);
    const double spacing = (width - 80.0) / points;
    const double jitter = std::max(1.0, spacing / 4);
    const auto off = [&] { return (static_cast<double>(random()) / random.max() * 2 - 1) * jitter; };
    for (int i = 0; i < points; ++i) {
        const double along = (i + 0.5) / points;
        const double x = 40 + along * (width - 80) + off();
        const double y = height * (0.5 + 0.25 * std::sin(along * 12.0)) + off();
        workspace.add_point(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
    workspace.tick();  // the first calculation, before any animation
    workspace.speed_wrap(500);
    workspace.start_animation();

    QImage target(width, height, QImage::Format_RGB32);
    const auto frame = [&] {
        workspace.tick();
        view.render(&target);
    };
    view.render(&target);  // the picture and the clicked chain, as before Start
    double first = 0;
    const double frame_ms = vantrel::bench::median_ms(reps, frame, &first);
    std::printf("first_frame_ms %.3f\nframe_ms %.3f\n", first, frame_ms);
    return workspace.animation().animation_state() ? 0 : 1;
}
