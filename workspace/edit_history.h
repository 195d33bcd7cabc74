#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pictures/picture.h"

#include "workspace/chain_point.h"
#include "workspace/picture_placement.h"
#include "workspace/picture_turn.h"
#include "measurement/point.h"

namespace vantrel {

enum class EditKind {
    add,     // a point put in (appended or inserted): `after` at `index`
    remove,  // the point `before` taken out of `index`
    move,    // the point at `index` moved from `before` to `after`
    clear,   // "Clear": `chain` was the whole chain
    start,   // "Start": `chain` was the chain about to be straightened
    reset,   // a reset that dropped `chain` (a new picture, "Restart", Menu, a
             // demonstration): undone, the chain comes back on `pictures->before`
};

// A picture as the canvas showed it: its name and its working copy.
struct ShownPicture {
    std::string name;
    PictureHandle working;
};

// The pictures of a reset: the one its chain lay on and the one it left.
struct ResetPictures {
    ShownPicture before;
    ShownPicture after;
};

// One step of the history. Only what the step changed is kept, so a long
// chain clicked point by point costs memory linear in its length.
struct ChainEdit {
    EditKind kind = EditKind::add;
    std::size_t index = 0;
    ChainPoint before{};
    ChainPoint after{};
    std::vector<ChainPoint> chain;
    // Where the picture lay when the step was made: canvas positions are
    // reused only while it still lies there, otherwise the picture
    // positions are mapped onto the canvas as it is now.
    PicturePlacement placement{1, 1, 1, 1};
    std::optional<ResetPictures> pictures;  // a reset's only
    // How the picture was turned when the step was made: the picture
    // positions are on the picture turned so, and are turned with it when
    // the step is replayed on a picture turned otherwise.
    PictureTurn turn{};

    bool holds_pictures() const { return pictures.has_value(); }
};

// The steps done and the steps undone, newest last. Plain data: the
// workspace applies the steps, this only keeps their order.
class EditHistory {
public:
    // Resets keep the working copies they replaced, which can be large: only
    // the newest this many such steps are kept, with everything after them.
    static constexpr std::size_t kStepsWithPictures = 8;

    // A new step: the undone steps can no longer be redone. Beyond
    // kStepsWithPictures resets, the oldest steps are forgotten, up to and
    // including the oldest reset.
    void record(ChainEdit edit);
    // Forgets every step (a reset other than "Clear", a new picture).
    void clear();

    bool can_undo() const { return !done_.empty(); }
    bool can_redo() const { return !undone_.empty(); }
    std::size_t undo_depth() const { return done_.size(); }
    std::size_t redo_depth() const { return undone_.size(); }

    // The step an undo would take back, and the one a redo would make again.
    const ChainEdit& last_done() const { return done_.back(); }
    const ChainEdit& last_undone() const { return undone_.back(); }
    // Moves the newest step from one list to the other.
    void step_back();
    void step_forward();
    // Drops the newest step done without making it redoable (it is folded
    // into the step recorded next).
    ChainEdit take_last_done();
    // The newest step done, to complete it (what a reset left on the canvas).
    ChainEdit& last_done_mutable() { return done_.back(); }

private:
    std::vector<ChainEdit> done_;
    std::vector<ChainEdit> undone_;
};

}  // namespace vantrel
