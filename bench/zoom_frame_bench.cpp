// A zoom or pan step's repaint on a 3840 x 2160 canvas with a 100-point
// chain, against today's frame of the whole fitted view with the same chain.
//   zoom_frame_bench REPS   prints fitted_ms, pan_ms and zoom_ms (medians)
// The sharp part for the zoom is made once, as the worker thread would; the
// steps then repaint from it and the enlarged working copy, as the window
// does until the next sharp part arrives.
#include <QApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "bench/median_timer.h"
#include "bench/silent_ui.h"
#include "measurement/histogram_plan.h"
#include "pictures/decode_executor.h"
#include "widgets/canvas_view.h"
#include "workspace/workspace.h"

namespace {

// Drops every job: the steps timed repaint what there is.
class DroppingExecutor : public vantrel::DecodeExecutor {
public:
    void submit(vantrel::DecodeJob) override {}
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    constexpr int width = 3840, height = 2160, points = 100;

    vantrel::bench::SilentUi ui({3840, 2160});
    vantrel::SessionFlags session;
    session.costil = 2;
    vantrel::Workspace workspace(ui, session);
    vantrel::CanvasView view(workspace.canvas());
    view.resize(width, height);
    workspace.resize_image(width, height);

    // A 24-megapixel photograph's working copy, textured.
    auto picture = std::make_shared<vantrel::Picture>();
    picture->width = 1920;
    picture->height = 1280;
    picture->file_width = 6000;
    picture->file_height = 4000;
    picture->pixels.resize(static_cast<std::size_t>(picture->width) * picture->height * 3);
    for (std::size_t i = 0; i < picture->pixels.size(); ++i)
        picture->pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    workspace.show_picture("texture", picture);

    std::mt19937 random(7);
    for (int i = 0; i < points; ++i) {
        const double along = (i + 0.5) / points;
        workspace.add_point(static_cast<int>(40 + along * (width - 80)),
                            static_cast<int>(height * (0.5 + 0.25 * std::sin(along * 12.0)) + random() % 9));
    }
    workspace.tick();

    QImage target(width, height, QImage::Format_RGB32);
    // Today's frame: the whole fitted view with its chain painted afresh.
    const double fitted_ms = vantrel::bench::median_ms(reps, [&] { target = view.snapshot(); });

    workspace.zoom_at(3.0, width / 2.0, height / 2.0);  // the sharp part made inline
    workspace.tick();
    workspace.set_decode_executor(std::make_shared<DroppingExecutor>());
    view.render(&target);
    int step = 0;
    const double pan_ms = vantrel::bench::median_ms(reps, [&] {
        const int by = (step++ % 2 == 0) ? 9 : -9;
        workspace.pan_by(by, by / 2);
        view.render(&target);
    });
    const double zoom_ms = vantrel::bench::median_ms(reps, [&] {
        const double factor = (step++ % 2 == 0) ? vantrel::ZoomView::kStep : 1.0 / vantrel::ZoomView::kStep;
        workspace.zoom_at(factor, width / 2.0, height / 2.0);
        view.render(&target);
    });
    std::printf("fitted_ms %.3f\npan_ms %.3f\nzoom_ms %.3f\n", fitted_ms, pan_ms, zoom_ms);
    return workspace.view().zoomed() ? 0 : 1;
}
