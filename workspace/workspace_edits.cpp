// Adding, deleting and moving points of the chain, and their history:
// undo and redo of the edits, "Clear" and "Start".
//
// Resets are steps too (workspace_resets.cpp). Only a new picture put under
// a chain without a reset ends the history; a resize does not, as every step
// keeps its points on the picture too.

#include "workspace/chain_style.h"
#include "workspace/insert_position.h"
#include "workspace/workspace.h"

namespace vantrel {

void Workspace::add_point(int x, int y)
{
    put_point(x, y, false);
}

void Workspace::insert_point(int x, int y)
{
    put_point(x, y, true);
}

// A point the student puts into the chain, at its end or into the segment
// nearest to it, as a step of the history: undone, the point at its index
// goes.
void Workspace::put_point(int x, int y, bool into_nearest_segment)
{
    if (!can_edit())
        return;
    gesture_.cancel();
    const PointF at = view_.to_canvas({double(x), double(y)});
    const std::size_t index = into_nearest_segment ? insert_position(chain_.points(), at) : chain_.size();
    chain_.insert(index, {at, placement().to_picture(at), kOwnClickedColor});
    history_.record({EditKind::add, index, {}, chain_.point(index), {}, placement(), {}, picture_.turn()});
}

void Workspace::add_demo(double x, double y)
{
    if (animation_.animation_state())
        return;
    const PointF at{x, y};
    chain_.insert(chain_.size(), {at, placement().to_picture(at), kPurple});
}

// A marker covers fewer canvas pixels the further the view is zoomed in.
std::optional<std::size_t> Workspace::marker_under(int x, int y) const
{
    const PointF at = view_.to_canvas({double(x), double(y)});
    return chain_.point_at(at.x, at.y, 1.0 / view_.zoom());
}

bool Workspace::can_edit() const
{
    return allow_add_ && !animation_.animation_state() && !demo_.demo_state() && !chain_.points_fixed();
}

bool Workspace::delete_point(std::size_t index)
{
    if (!can_edit() || index >= chain_.size())
        return false;
    gesture_.cancel();
    ChainEdit edit{EditKind::remove, index, chain_.point(index), {}, {}, placement(), {}, picture_.turn()};
    chain_.erase(index);
    history_.record(std::move(edit));
    return true;
}

bool Workspace::move_point(std::size_t index, double x, double y)
{
    if (!can_edit() || index >= chain_.size())
        return false;
    gesture_.cancel();
    const PointF to{x, y};
    if (chain_.points()[index] == to)
        return false;
    ChainEdit edit{EditKind::move, index, chain_.point(index), {}, {}, placement(), {}, picture_.turn()};
    chain_.relocate(index, to, placement().to_picture(to));
    edit.after = chain_.point(index);
    history_.record(std::move(edit));
    return true;
}

// The Delete key on the canvas. The crosshair need not be on a marker: the
// point nearest to it goes, by the same edit a right press on its marker
// makes, so that Ctrl+Z brings it back.
bool Workspace::delete_nearest_point(double x, double y)
{
    gesture_.cancel();
    const PointF at = view_.to_canvas({x, y});
    const std::optional<std::size_t> nearest = nearest_point(at.x, at.y);
    return nearest && delete_point(*nearest);
}

bool Workspace::animation_finished() const
{
    return chain_.points_fixed() && !animation_.animation_state() && !demo_.demo_state();
}

void Workspace::set_animation_running()
{
    gesture_.cancel();
    // Start shows the whole picture, then straightens the chain across it.
    zoom_to_fit();
    animation_.start();
    // No click may join a chain about to be straightened, not even before
    // the first frame.
    allow_add_ = false;
    ui_.set_start_text(start_busy_text());
}

// "Clear": the reset every caller of restart() makes, kept as a step. After
// Start it stands in for the Start step, so undoing it brings back the
// chain as it was before Start, ready to edit.
void Workspace::clear_chain()
{
    const bool started = history_.can_undo() && history_.last_done().kind == EditKind::start &&
                         (chain_.points_fixed() || animation_.animation_state());
    if (started) {
        ChainEdit edit = history_.take_last_done();
        edit.kind = EditKind::clear;
        reset_workspace();
        history_.record(std::move(edit));
        return;
    }
    // During a demonstration there is no chain of the user's to come back
    // to; a chain about to be straightened is still the one clicked.
    if (demo_.demo_state() || chain_.points_fixed()) {
        restart();
        return;
    }
    if (chain_.empty()) {
        reset_workspace();
        return;
    }
    ChainEdit edit{EditKind::clear, 0, {}, {}, chain_.whole(), placement(), {}, picture_.turn()};
    reset_workspace();
    history_.record(std::move(edit));
}

// The first frame of an animation straightens the chain: that is the Start
// step, unless it is a redone Start already on the list.
void Workspace::record_start()
{
    if (history_.can_undo() && history_.last_done().kind == EditKind::start)
        return;
    history_.record({EditKind::start, 0, {}, {}, chain_.whole(), placement(), {}, picture_.turn()});
}

bool Workspace::undo()
{
    if (!history_.can_undo())
        return false;
    const ChainEdit& edit = history_.last_done();
    if (edit.kind == EditKind::start ? !animation_finished() : !can_edit())
        return false;
    gesture_.cancel();
    apply_backward(edit);
    history_.step_back();
    return true;
}

bool Workspace::redo()
{
    if (!history_.can_redo() || !can_edit())
        return false;
    gesture_.cancel();
    apply_forward(history_.last_undone());
    history_.step_forward();
    return true;
}

// A step is replayed at its canvas position while the picture lies where it
// lay, turned as it was, otherwise at its picture position.
ChainPoint Workspace::restored(const ChainPoint& point, const ChainEdit& step) const
{
    const PicturePlacement now = placement();
    if (now == step.placement && picture_.turn() == step.turn)
        return point;
    const PointF on_picture = between_turns(step.turn, picture_.turn(), point.picture);
    return {now.to_canvas(on_picture), on_picture, point.own};
}

void Workspace::rebuild_chain(const ChainEdit& step)
{
    for (const ChainPoint& point : step.chain)
        chain_.insert(chain_.size(), restored(point, step));
}

void Workspace::apply_backward(const ChainEdit& edit)
{
    switch (edit.kind) {
    case EditKind::add:
        chain_.erase(edit.index);
        break;
    case EditKind::remove:
        chain_.insert(edit.index, restored(edit.before, edit));
        break;
    case EditKind::move: {
        const ChainPoint back = restored(edit.before, edit);
        chain_.relocate(edit.index, back.canvas, back.picture);
        break;
    }
    case EditKind::clear:
        rebuild_chain(edit);
        break;
    case EditKind::start:
        // As after a reset: no band, an empty histogram, zeros in the boxes
        // and "Start" on the button; then the chain as it was clicked.
        reset_workspace();
        calculation_phase();
        rebuild_chain(edit);
        break;
    case EditKind::reset:
        reset_workspace();
        bring_back(edit.pictures->before);
        calculation_phase();
        rebuild_chain(edit);
        break;
    }
}

void Workspace::apply_forward(const ChainEdit& edit)
{
    switch (edit.kind) {
    case EditKind::add:
        chain_.insert(edit.index, restored(edit.after, edit));
        break;
    case EditKind::remove:
        chain_.erase(edit.index);
        break;
    case EditKind::move: {
        const ChainPoint to = restored(edit.after, edit);
        chain_.relocate(edit.index, to.canvas, to.picture);
        break;
    }
    case EditKind::clear:
        reset_workspace();
        break;
    case EditKind::start:
        set_animation_running();
        break;
    case EditKind::reset:
        reset_workspace();
        bring_back(edit.pictures->after);
        break;
    }
}

}  // namespace vantrel
