#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/coefficient_reading.h"
#include "workspace/canvas_model.h"
#include "workspace/decode_executor.h"
#include "workspace/edit_history.h"
#include "workspace/picture.h"
#include "workspace/picture_opener.h"
#include "workspace/picture_placement.h"
#include "workspace/workspace_state.h"
#include "workspace/workspace_ui.h"

namespace vantrel {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

// The measurement workspace without widgets: its state, its canvas display
// list and every handler and tick phase. The workspace page forwards events
// here and shows the results through WorkspaceUi.
class Workspace {
public:
    static constexpr const char* kDefaultPicture = "pics/flower.jpg";
    static constexpr const char* kCursorPicture = "cursor.png";
    static constexpr int kCursorSize = 90;
    static constexpr int kBrushSize = 10;
    static constexpr double kLineWidth = 5.0;
    static constexpr std::chrono::milliseconds kArrivalPause{100};
    // A press on a marker becomes a drag once the pointer has gone more
    // than this many pixels from the press, across or down.
    static constexpr int kDragThreshold = 3;

    Workspace(WorkspaceUi& ui, SessionFlags& session, Clock clock = std::chrono::steady_clock::now);

    WorkspaceState& state() { return state_; }
    const WorkspaceState& state() const { return state_; }
    CanvasModel& canvas() { return canvas_; }
    const CanvasModel& canvas() const { return canvas_; }
    std::pair<int, int> edges() const { return edges_; }

    // Reads the picture catalogue from pics/; throws when it is empty.
    void build_catalogue();
    // Shows the default picture and sets the catalogue position to its
    // entry, so ">" shows the picture after it and "<" the one before.
    void load_default_picture();

    // The reset. It also ends the edit history: only "Clear" can be undone.
    void restart();
    // The "Clear" button: the same reset, as a step that can be undone.
    void clear_chain();

    // Pictures. load_img with a path (the program's own pictures) decodes
    // it at once and throws PictureError when the file can't be shown;
    // without one it asks for a file and opens it with open_picture.
    void load_img(const std::optional<std::string>& name);
    // Steps through the catalogue and opens the picture stepped to.
    void image_next(int x);

    // Every picture that comes from outside arrives here or, several at once,
    // through open_pictures; both go through the same opener and are shown in
    // apply_opened_picture. A catalogue step or an upload: a file that is not a
    // regular one is refused at once; the rest is decoded on the decode
    // executor, and shown (or refused) when that has finished: at once with the
    // inline executor, otherwise at the start of a later tick. A newer request
    // replaces one still being decoded. A refusal is reported in the user's
    // language and changes nothing else; `arrival` says what showing the
    // picture does.
    void open_picture(const std::string& path, PictureArrival arrival);
    // Several pictures from outside at once (PictureArrival::drop or
    // command_line), decoded one after another as one request that a newer one
    // replaces like any other: each one that decodes joins the catalogue and
    // the first of them is shown, as an upload is; those that don't are
    // reported together in one message, one line each worded as an upload's
    // failure, and change nothing. For the command line the catalogue position
    // moves to the picture shown, and the first entry into the workspace shows
    // it in place of the default picture.
    void open_pictures(const std::vector<std::string>& paths, PictureArrival arrival);
    // Where open_picture decodes; inline until the page gives another.
    void set_decode_executor(std::shared_ptr<DecodeExecutor> executor);
    // Whether a picture asked for has not been shown or refused yet.
    bool picture_pending() const { return opener_.pending(); }
    void resize_image(int width, int height);
    // Whether the canvas can be seen. While it can't (another page is on
    // top), resizes only record the size, and the picture is fitted to
    // the last one when the canvas comes back into view.
    void set_canvas_shown(bool shown);

    // Where the current picture lies on the canvas; without a picture the
    // canvas is its own frame.
    PicturePlacement placement() const;
    // Where preset point `index` of the demonstration lies on the canvas:
    // the presets are positions in a 1280 x 720 area showing the picture.
    PointF demo_target(std::size_t index) const;

    // Chain.
    void add_point(int x, int y);
    void add_demo(double x, double y);

    // Editing the chain: only while points may be added (before Start,
    // outside a demonstration). Each edit is a step of the history; false
    // when nothing was changed.
    bool can_edit() const;
    bool delete_point(std::size_t index);
    bool move_point(std::size_t index, double x, double y);
    // The point whose marker covers (x, y) within its drawn radius, the
    // uppermost where markers overlap; and the point nearest to (x, y).
    std::optional<std::size_t> point_at(double x, double y) const;
    std::optional<std::size_t> nearest_point(double x, double y) const;

    // The edit history: adding, deleting and moving points, "Clear", and
    // "Start" (undone once its animation has finished, which brings back
    // the chain as it was before). Nothing while an animation or a
    // demonstration runs. False when there was nothing to do.
    bool undo();
    bool redo();
    const EditHistory& history() const { return history_; }

    // The left button and the pointer on the canvas. A press adds a point
    // as a click always has, except on a marker of a chain that can be
    // edited: there a release without moving adds the point, and a drag
    // moves the marker's point (its marker and lines follow the pointer;
    // the point and lengths change on release). A right press on a marker
    // deletes its point. cancel_gesture() ends a drag, putting the point's
    // items back; resets, a new picture, a resize and page switches do so.
    void left_press(int x, int y);
    void pointer_drag(int x, int y);
    void left_release(int x, int y);
    void right_press(int x, int y);
    // The Delete key with the keyboard's crosshair at (x, y): the point
    // nearest to it is deleted, the edit a right press on its marker makes.
    bool delete_nearest_point(double x, double y);
    void cancel_gesture();
    bool dragging() const { return gesture_ && gesture_->dragging; }

    // Animation and demonstration handlers.
    void speed_wrap(int value);
    void start_btn_wrap();
    void start_animation();
    void demo_start();

    // One run of the periodic tick.
    void tick();

private:
    void add_chain_point(double x, double y, Rgb own);
    void reset_workspace();

    // The chain's bookkeeping, without history: every list, the picture
    // positions and the canvas items change together.
    ChainPoint chain_point(std::size_t index) const;
    std::vector<ChainPoint> whole_chain() const;
    void insert_chain_point(std::size_t index, const ChainPoint& point);
    void erase_chain_point(std::size_t index);
    void relocate_chain_point(std::size_t index, PointF at, PointF on_picture);
    void draw_point_items(std::size_t index, PointF at);
    // Both drawings of a segment, the chain's own line and the ghost's.
    void place_segment(std::size_t segment, PointF from, PointF to);
    // Where a remembered point lies on the canvas now.
    ChainPoint restored(const ChainPoint& point, const PicturePlacement& recorded) const;
    void rebuild_chain(const std::vector<ChainPoint>& chain, const PicturePlacement& recorded);
    void apply_backward(const ChainEdit& edit);
    void apply_forward(const ChainEdit& edit);
    bool animation_finished() const;
    void set_animation_running();
    void record_start();
    void show_picture(const std::string& name, PictureHandle working);
    // Shows (or refuses) the picture open_picture asked for, once decoded.
    void apply_opened_picture();
    void apply_opened_batch(OpenedPicture& opened);
    void show_busy(bool busy);
    void draw_picture();
    void stretch_source();
    void follow_picture(const PicturePlacement& before);
    void rebase_chain(const PicturePlacement& before);
    void place_marker(ItemId id, PointF at);

    void first_entry_setup();
    void demo_phase();
    bool prepare_demo_run();
    void finish_demo_run();
    void abandon_demo_run(const std::string& message);
    void animation_phase();
    void calculation_phase();
    void reading_phase();

    // The text in the language the interface is in.
    const char* in_language(const char* russian, const char* english) const;
    std::string start_idle_text() const;
    std::string start_busy_text() const;
    // What the user is told when a picture can't be shown, in their language.
    std::string picture_failure(const std::exception& error) const;
    std::string picture_failure(const std::exception_ptr& failure, const std::string& path) const;

    WorkspaceUi& ui_;
    SessionFlags& session_;
    bool canvas_shown_ = true;
    PictureOpener opener_;
    bool busy_shown_ = false;
    // The picture the first entry into the workspace shows, when the
    // command line named one that could be shown.
    std::optional<std::pair<std::string, PictureHandle>> start_picture_;
    Clock clock_;
    WorkspaceState state_;
    CanvasModel canvas_;
    ChanceSimulations chance_;
    std::pair<int, int> edges_{1, 1};

    // A demonstration's default picture, decoded before the run touches
    // anything so that a missing file leaves the workspace as it was.
    PictureHandle demo_picture_;
    std::optional<std::chrono::steady_clock::time_point> demo_resume_at_;

    EditHistory history_;
    // A left press on a marker, until its release.
    struct Gesture {
        int press_x = 0;
        int press_y = 0;
        std::size_t index = 0;
        bool dragging = false;
    };
    std::optional<Gesture> gesture_;
};

}  // namespace vantrel
