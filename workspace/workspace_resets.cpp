// Resets as steps of the history. Every reset that drops a chain ("Restart",
// Menu, a demonstration, a picture stepped to, uploaded or dropped) records
// the chain the user would want back and the picture it lay on; undoing the
// step shows that picture again with the chain on it, ready to edit, and
// redoing it makes the reset again.

#include <algorithm>

#include "workspace/workspace.h"

namespace vantrel {

ShownPicture Workspace::shown_picture() const
{
    return {picture_.img_name().value_or(std::string()), picture_.source_img()};
}

std::optional<ChainEdit> Workspace::reset_step()
{
    // The points the demonstration has placed are its own; the user's chain
    // went into the step of the run's opening reset.
    if (demo_.demo_point())
        return std::nullopt;
    ChainEdit step{EditKind::reset, 0, {}, {}, {}, placement(), {}, picture_.turn()};
    const bool straightened = chain_.points_fixed() || animation_.animation_state();
    if (straightened && history_.can_undo() && history_.last_done().kind == EditKind::start) {
        // A straightened chain comes back as it was clicked: the reset
        // stands in for the Start step.
        ChainEdit start = history_.take_last_done();
        step.chain = std::move(start.chain);
        step.placement = start.placement;
        step.turn = start.turn;
    } else if (!straightened) {
        step.chain = chain_.whole();
    }
    step.pictures = ResetPictures{shown_picture(), {}};
    return step;
}

void Workspace::reset_to(std::optional<std::pair<std::string, PictureHandle>> next)
{
    const PictureHandle before = picture_.source_img();
    std::optional<ChainEdit> step = reset_step();
    reset_workspace();
    if (next)
        put_picture(next->first, std::move(next->second));
    keep_reset(std::move(step), before);
}

void Workspace::keep_reset(std::optional<ChainEdit> step, const PictureHandle& before)
{
    const bool moved = picture_.source_img() != before;
    const bool dropped = step && !step->chain.empty();
    if (!dropped && !moved)
        return;  // nothing to come back to
    if (!dropped && history_.can_undo() && history_.last_done().kind == EditKind::reset &&
        history_.last_done().pictures->after.working == before) {
        // Nothing was done on the picture the last reset left: that reset
        // now leaves this one.
        history_.last_done_mutable().pictures->after = shown_picture();
        return;
    }
    if (dropped || (step && history_.can_undo())) {
        // An empty chain is kept too when older steps were made on the
        // picture going away, so that undoing comes back to it first.
        step->pictures->after = shown_picture();
        history_.record(std::move(*step));
        return;
    }
    // The picture changed under the demonstration with nothing to keep.
    history_.clear();
}

void Workspace::put_picture(const std::string& name, PictureHandle working)
{
    gesture_.cancel();
    const PicturePlacement before = placement();
    picture_.replace(name, std::move(working));
    chain_.rebase(before, placement());
    zoom_to_fit();
    sharp_.forget_photograph();
    picture_.fit();
    ui_.set_name_label(name);
    picture_.draw();
}

void Workspace::bring_back(const ShownPicture& shown)
{
    if (shown.working == picture_.source_img())
        return;
    put_picture(shown.name, shown.working);
    const auto& names = catalogue_.img_names();
    if (std::find(names.begin(), names.end(), shown.name) != names.end())
        catalogue_.move_to(shown.name);
}

}  // namespace vantrel
