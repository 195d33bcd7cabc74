/*
 * Sets up the rig's workspace and drives it without real waiting: both loops move the fake clock
 * on after each tick.
 */
#include "test_support.h"

namespace vantrel::testing {

WorkspaceRig::WorkspaceRig(int width, int height) : workspace(ui, session, clock.function())
{
    workspace.build_catalogue();
    workspace.speed_wrap(750);
    workspace.load_default_picture();
    workspace.tick();
    // Coming after the first tick, this leaves a recalculation for the test's next tick.
    workspace.resize_image(width, height);
}

void WorkspaceRig::run_ticks(int count, std::chrono::milliseconds step)
{
    for (int i = 0; i < count; ++i) {
        workspace.tick();
        clock.now += step;
    }
}

int WorkspaceRig::ticks_until_idle(int limit)
{
    int ticks = 0;
    const Workspace& s = workspace;
    // Already idle returns 0; a result equal to limit may mean work is still running.
    while ((s.animation().animation_state() || s.demonstration().demo_state()) && ticks < limit) {
        workspace.tick();
        clock.now += std::chrono::milliseconds(10);
        ++ticks;
    }
    return ticks;
}

}  // namespace vantrel::testing
