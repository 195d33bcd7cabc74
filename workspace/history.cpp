// Undo and redo of the edits of a chain, "Clear" and "Start".
//
// The history lives as long as the chain it describes. Resets other than
// "Clear" (the start button's "Restart", a picture step, an upload, Menu, a
// demonstration) and a new picture under the chain end it; a resize does
// not, as every step keeps its points on the picture too.

#include "workspace/chain.h"
#include "workspace/workspace.h"

namespace vantrel {

bool Workspace::animation_finished() const
{
    const auto& s = state_;
    return s.points_fixed && !s.animation_state && !s.demo_state;
}

void Workspace::set_animation_running()
{
    cancel_gesture();
    state_.animation_state = true;
}

// "Clear": the reset every caller of restart() makes, kept as a step. After
// Start it stands in for the Start step, so undoing it brings back the
// chain as it was before Start, ready to edit.
void Workspace::clear_chain()
{
    auto& s = state_;
    const bool started = history_.can_undo() && history_.last_done().kind == EditKind::start &&
                         (s.points_fixed || s.animation_state);
    if (started) {
        ChainEdit edit = history_.take_last_done();
        edit.kind = EditKind::clear;
        reset_workspace();
        history_.record(std::move(edit));
        return;
    }
    // During a demonstration there is no chain of the user's to come back
    // to; a chain about to be straightened is still the one clicked.
    if (s.demo_state || s.points_fixed) {
        restart();
        return;
    }
    if (s.points.empty()) {
        reset_workspace();
        return;
    }
    ChainEdit edit{EditKind::clear, 0, {}, {}, whole_chain(), placement()};
    reset_workspace();
    history_.record(std::move(edit));
}

// The first frame of an animation straightens the chain: that is the Start
// step, unless it is a redone Start already on the list.
void Workspace::record_start()
{
    if (history_.can_undo() && history_.last_done().kind == EditKind::start)
        return;
    history_.record({EditKind::start, 0, {}, {}, whole_chain(), placement()});
}

bool Workspace::undo()
{
    if (!history_.can_undo())
        return false;
    const ChainEdit& edit = history_.last_done();
    if (edit.kind == EditKind::start ? !animation_finished() : !can_edit())
        return false;
    cancel_gesture();
    apply_backward(edit);
    history_.step_back();
    return true;
}

bool Workspace::redo()
{
    if (!history_.can_redo() || !can_edit())
        return false;
    cancel_gesture();
    apply_forward(history_.last_undone());
    history_.step_forward();
    return true;
}

ChainPoint Workspace::restored(const ChainPoint& point, const PicturePlacement& recorded) const
{
    const PicturePlacement now = placement();
    if (now == recorded)
        return point;
    return {now.to_canvas(point.picture), point.picture, point.own};
}

void Workspace::rebuild_chain(const std::vector<ChainPoint>& chain, const PicturePlacement& recorded)
{
    for (const ChainPoint& point : chain)
        insert_chain_point(state_.points.size(), restored(point, recorded));
}

void Workspace::apply_backward(const ChainEdit& edit)
{
    switch (edit.kind) {
    case EditKind::add:
        erase_chain_point(edit.index);
        break;
    case EditKind::remove:
        insert_chain_point(edit.index, restored(edit.before, edit.placement));
        break;
    case EditKind::move: {
        const ChainPoint back = restored(edit.before, edit.placement);
        relocate_chain_point(edit.index, back.canvas, back.picture);
        break;
    }
    case EditKind::clear:
        rebuild_chain(edit.chain, edit.placement);
        break;
    case EditKind::start:
        // As after a reset: no band, an empty histogram, zeros in the boxes
        // and "Start" on the button; then the chain as it was clicked.
        reset_workspace();
        calculation_phase();
        rebuild_chain(edit.chain, edit.placement);
        break;
    }
}

void Workspace::apply_forward(const ChainEdit& edit)
{
    switch (edit.kind) {
    case EditKind::add:
        insert_chain_point(edit.index, restored(edit.after, edit.placement));
        break;
    case EditKind::remove:
        erase_chain_point(edit.index);
        break;
    case EditKind::move: {
        const ChainPoint to = restored(edit.after, edit.placement);
        relocate_chain_point(edit.index, to.canvas, to.picture);
        break;
    }
    case EditKind::clear:
        reset_workspace();
        break;
    case EditKind::start:
        set_animation_running();
        break;
    }
}

}  // namespace vantrel
