#include <exception>
#include <iostream>

#include "workspace/workspace.h"

namespace vantrel {

namespace {

// A phase that fails is reported on stderr and the loop carries on.
template <typename Phase>
void run_phase(const char* name, Phase&& phase)
{
    try {
        phase();
    } catch (const std::exception& error) {
        std::cerr << "vantrel: " << name << ": " << error.what() << std::endl;
    }
}

}  // namespace

// Once, at the first entry into the workspace, when the canvas has its real
// size: the default picture again at that size. The demonstration's preset
// points stay as they are; each run maps them onto the picture as shown.
void Workspace::first_entry_setup()
{
    session_.costil = 2;
    if (start_picture_) {
        // The command line's first picture, in place of the default one.
        auto [name, working] = std::move(*start_picture_);
        start_picture_.reset();
        show_picture(name, std::move(working));
        return;
    }
    load_img(std::string(kDefaultPicture));
}

void Workspace::tick()
{
    // A picture decoded since the last tick is shown first, as its handler
    // would have shown it.
    run_phase("picture", [this] { apply_opened_picture(); });
    edges_ = {canvas_.width(), canvas_.height()};
    if (session_.costil == 1)
        run_phase("first entry", [this] { first_entry_setup(); });
    if (state_.demo_state)
        run_phase("demonstration", [this] { demo_phase(); });
    if (state_.animation_state)
        run_phase("animation", [this] { animation_phase(); });
    bool calculated = false;
    if (state_.calculation_state) {
        run_phase("calculation", [this] { calculation_phase(); });
        calculated = true;
        if (session_.costil == 0)
            ui_.maximise_window();
    }
    // Never in the tick that showed the values: they are painted first.
    if (state_.reading_state && !calculated)
        run_phase("reading", [this] { reading_phase(); });
}

}  // namespace vantrel
