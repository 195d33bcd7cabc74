#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pictures/catalogue.h"
#include "pictures/decode_executor.h"
#include "pictures/picture.h"
#include "pictures/picture_opener.h"
#include "workspace/canvas_model.h"
#include "workspace/canvas_picture.h"
#include "workspace/chain_on_canvas.h"
#include "workspace/demonstration.h"
#include "workspace/edit_history.h"
#include "workspace/marker_labels.h"
#include "workspace/marker_numbers.h"
#include "workspace/measurement_log.h"
#include "workspace/measurement_results.h"
#include "workspace/picture_placement.h"
#include "workspace/pointer_gesture.h"
#include "workspace/rescale_animation.h"
#include "workspace/session_flags.h"
#include "workspace/scale_line.h"
#include "workspace/sharp_view.h"
#include "workspace/workspace_ui.h"
#include "workspace/zoom_view.h"

namespace vantrel {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

// The measurement workspace without widgets. Its parts each own a piece of
// its state: the catalogue, the picture on the canvas, the chain with its
// canvas items, the edit history, the pointer gesture, the straightening
// animation, the demonstration, the results and whether the markers show
// their numbers. The workspace coordinates them: the page forwards every
// event to one of its handlers, the page's timer calls tick(), and what
// changes is shown through WorkspaceUi.
class Workspace {
public:
    static constexpr const char* kDefaultPicture = "pics/flower.jpg";
    static constexpr int kCursorSize = Demonstration::kCursorSize;
    static constexpr int kBrushSize = ChainOnCanvas::kBrushSize;
    static constexpr std::chrono::milliseconds kArrivalPause = Demonstration::kArrivalPause;

    Workspace(WorkspaceUi& ui, SessionFlags& session, Clock clock = std::chrono::steady_clock::now);

    // The parts, for the views and the tests to read.
    CanvasModel& canvas() { return canvas_; }
    const CanvasModel& canvas() const { return canvas_; }
    const ChainOnCanvas& chain() const { return chain_; }
    const CanvasPicture& picture() const { return picture_; }
    // The catalogue depends on nothing else here: it may be rearranged.
    PictureCatalogue& catalogue() { return catalogue_; }
    const PictureCatalogue& catalogue() const { return catalogue_; }
    const RescaleAnimation& animation() const { return animation_; }
    const Demonstration& demonstration() const { return demo_; }
    const MeasurementResults& results() const { return results_; }
    const EditHistory& history() const { return history_; }
    // Points may be added, and the start button starts the animation;
    // otherwise clicks are ignored and the start button resets.
    bool allow_add() const { return allow_add_; }
    std::pair<int, int> edges() const { return edges_; }

    // Whether the markers show their numbers (MarkerNumbers), and the labels
    // a view draws beside them: at the points where they were placed.
    const MarkerNumbers& marker_numbers() const { return marker_numbers_; }
    void toggle_marker_numbers(bool zoomed) { marker_numbers_.toggle(chain_.size(), zoomed); }
    std::vector<MarkerLabel> marker_labels(bool zoomed) const
    {
        return vantrel::marker_labels(chain_.points(), marker_numbers_.shown(chain_.size(), zoomed));
    }

    // Reads the picture catalogue from pics/; throws when it is empty.
    void build_catalogue();
    // Shows the default picture and sets the catalogue position to its
    // entry, so ">" shows the picture after it and "<" the one before.
    void load_default_picture();

    // The reset (the start button's "Restart", Menu, a demonstration's
    // opening). The chain it drops is a step of the history, so Ctrl+Z
    // brings it back, on the picture it lay on, ready to edit.
    void restart();
    // The "Clear" button: the same reset, as a step that can be undone.
    void clear_chain();

    // Pictures. load_img with a path (the program's own pictures) decodes
    // it at once and throws PictureError when the file can't be shown;
    // without one it asks for a file and opens it with open_picture.
    void load_img(const std::optional<std::string>& name);
    // Steps through the catalogue and opens the picture stepped to.
    void image_next(int x);
    // Shows a decoded working copy under `name`, fitted to the canvas; a
    // chain drawn before keeps its place on the canvas, and the history
    // ends (its steps were made on another picture).
    void show_picture(const std::string& name, PictureHandle working);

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
    // A measurement saved before (its CSV file): its photograph is looked for
    // as saved, beside the file, then in the catalogue, and asked for if it
    // is nowhere; once shown, the chain is put back on it as an ordinary,
    // editable chain. A file that holds no measurement gets a message and
    // changes nothing. Uploads, drops and the command line come here for a
    // CSV file.
    void open_measurement(const std::string& path, PictureArrival arrival);
    // Where pictures are decoded and the coefficient's reading is worked
    // out; inline until the page gives another.
    void set_decode_executor(std::shared_ptr<DecodeExecutor> executor);
    // Whether a picture asked for has not been shown or refused yet.
    bool picture_pending() const { return opener_.pending(); }
    void resize_image(int width, int height);
    // Whether the canvas can be seen. While it can't (another page is on
    // top), resizes only record the size, and the picture is fitted to
    // the last one when the canvas comes back into view.
    void set_canvas_shown(bool shown);
    // Turns the picture by quarter turns, clockwise (negative: counter-
    // clockwise), as a view of the same photograph: the chain follows its
    // features as on a resize, and the history is kept. Only while the
    // chain can be edited; false when nothing was turned.
    bool rotate(int quarter_turns);

    // Where the current picture lies on the canvas; without a picture the
    // canvas is its own frame.
    PicturePlacement placement() const { return picture_.placement(); }

    // Zoom and pan (workspace_pictures.cpp). The canvas keeps its
    // coordinates (the picture fitted) whatever the zoom: the pointer's and
    // the keyboard's handlers take window pixels and find the canvas point
    // under them through view(). Zooming works while points may be added;
    // Start, a demonstration and another picture show the whole picture
    // again. Each returns whether the view changed.
    const ZoomView& view() const { return view_; }
    bool can_zoom() const;
    // Zooms by `factor` (ZoomView::kStep a step) around the window pixel (x, y).
    bool zoom_at(double factor, double x, double y);
    // The whole picture, fitted, exactly as without zoom.
    bool zoom_to_fit();
    // Moves the view by (dx, dy) window pixels, the picture following.
    bool pan_by(double dx, double dy);
    // Pans so that the window pixel (x, y), which may lie outside the
    // window, comes `margin` pixels inside it; the feature there moves with
    // the picture. How the view follows the keyboard's crosshair.
    bool pan_to_show(double x, double y, double margin);
    // Screen pixels per photograph pixel, as a percentage ("300 %").
    int zoom_percent() const;

    // Chain. add_point, insert_point and delete_nearest_point take window
    // pixels, the other edits canvas coordinates.
    void add_point(int x, int y);
    // A point put into the chain between the two points of the segment
    // nearest to (x, y) (insert_position), when points may be added; with
    // no segment yet, appended as add_point does. A step of the history.
    void insert_point(int x, int y);
    void add_demo(double x, double y);

    // Editing the chain: only while points may be added (before Start,
    // outside a demonstration). Each edit is a step of the history; false
    // when nothing was changed.
    bool can_edit() const;
    bool delete_point(std::size_t index);
    bool move_point(std::size_t index, double x, double y);
    // The point whose marker covers (x, y) within its drawn radius, the
    // uppermost where markers overlap; and the point nearest to (x, y).
    std::optional<std::size_t> point_at(double x, double y) const { return chain_.point_at(x, y); }
    std::optional<std::size_t> nearest_point(double x, double y) const { return chain_.nearest_point(x, y); }
    // The point whose marker is under the window pixel (x, y); markers keep
    // their size on the screen at every zoom.
    std::optional<std::size_t> marker_under(int x, int y) const;

    // The edit history: adding, deleting and moving points, "Clear",
    // "Start" (undone once its animation has finished, which brings back
    // the chain as it was before) and every reset that drops a chain.
    // Nothing while an animation or a demonstration runs. False when there
    // was nothing to do.
    bool undo();
    bool redo();

    // The pointer on the canvas (PointerGesture). Resets, a new picture, a
    // resize and page switches end a drag.
    // While the scale is being set, the left button draws its line instead.
    void left_press(int x, int y);
    void pointer_drag(int x, int y);
    void left_release(int x, int y);
    void right_press(int x, int y) { gesture_.right_press(x, y); }
    // The Delete key with the keyboard's crosshair at the window pixel (x, y): the point
    // nearest to it is deleted, the edit a right press on its marker makes.
    bool delete_nearest_point(double x, double y);
    void cancel_gesture() { gesture_.cancel(); }

    // Setting the photograph's scale (ScaleLine): the next press and drag on
    // the canvas draw a line over something of known length; on release the
    // student is asked how long it is. Not while the chain moves. Calling
    // it again before the line is drawn gives up.
    void begin_scale_line();
    const ScaleLine& scale_line() const { return scale_line_; }
    // The scale of the picture shown, once set on it.
    std::optional<PhotoScale> photo_scale() const;

    // The lesson's list: every chain straightened and read here joins it
    // (a demonstration's own chain aside), and stays until it is removed.
    MeasurementLog& measurements() { return log_; }
    const MeasurementLog& measurements() const { return log_; }

    // Who is measuring, as typed on the workspace (may be empty): it goes
    // with every result that leaves the program, until it is changed.
    void set_student(std::string name) { student_ = std::move(name); }
    const std::string& student() const { return student_; }
    bool dragging() const { return gesture_.dragging(); }

    // Animation and demonstration handlers.
    void speed_wrap(int value);
    void start_btn_wrap();
    void start_animation();
    void demo_start();

    // One run of the periodic tick. True when it had something to move on
    // (a picture decoding, the first entry, the demonstration, the
    // animation, the results or a zoomed view), so that what follows the
    // workspace outside the canvas is looked at again; false for a tick
    // that found nothing to do.
    bool tick();
    // Whether a tick can still change anything by itself: false once the
    // workspace only waits for the user, so the tick may rest while the
    // workspace is out of sight.
    bool has_pending_work() const;

private:
    void reset_workspace();
    // Whether the default picture's file is still a readable picture file.
    bool default_picture_in_place() const;
    // Loads the quick decoder on the decode executor (libvips waits until needed).
    void preload_decoder();
    // The chain of a reopened measurement, once its picture is shown.
    void restore_pending_chain();
    // Gives up a scale line being drawn, taking it off the canvas.
    void abandon_scale_line();
    // A clicked point appended, or put into the nearest segment.
    void put_point(int x, int y, bool into_nearest_segment);

    // Resets as steps of the history (workspace_resets.cpp).
    ShownPicture shown_picture() const;
    // The step a reset about to happen would record, holding the chain the
    // user would want back; nothing while a demonstration places points
    // (the user's chain is in the step of its opening reset).
    std::optional<ChainEdit> reset_step();
    // Drops the chain and shows `next` (the picture stays without one); the
    // reset is a step when there is something to come back to.
    void reset_to(std::optional<std::pair<std::string, PictureHandle>> next);
    // Records a reset made since reset_step() and `before` was the picture.
    void keep_reset(std::optional<ChainEdit> step, const PictureHandle& before);
    // The picture becomes `name`, the history untouched.
    void put_picture(const std::string& name, PictureHandle working);
    // Undoing or redoing a reset: its picture comes back with the catalogue position.
    void bring_back(const ShownPicture& shown);
    // A pending request of the user's own pictures is about to be replaced:
    // they are named, as they won't be opened.
    void report_replaced_request();

    // History (workspace_edits.cpp).
    // Where a remembered point lies on the canvas now.
    ChainPoint restored(const ChainPoint& point, const ChainEdit& step) const;
    void rebuild_chain(const ChainEdit& step);
    void apply_backward(const ChainEdit& edit);
    void apply_forward(const ChainEdit& edit);
    bool animation_finished() const;
    void set_animation_running();
    void record_start();

    // Pictures (workspace_pictures.cpp).
    // Shows (or refuses) the picture open_picture asked for, once decoded.
    void apply_opened_picture();
    void apply_opened_batch(OpenedPicture& opened);
    void show_busy(bool busy);
    // What the user is told when a picture can't be shown, in their language.
    FailureText picture_failure(const std::exception& error) const;
    FailureText picture_failure(const std::exception_ptr& failure, const std::string& path) const;

    // The tick's phases.
    void first_entry_setup();
    void demo_phase();
    bool prepare_demo_run();
    void finish_demo_run();
    void animation_phase();
    void calculation_phase();
    void reading_phase();
    void sharp_view_phase();

    // The canvas shows the view as it is now, and a sharp part is asked for.
    void show_view();

    // The text in the language the interface is in.
    const char* in_language(const char* russian, const char* english) const;
    std::string start_idle_text() const;
    std::string start_busy_text() const;

    WorkspaceUi& ui_;
    SessionFlags& session_;
    Clock clock_;
    CanvasModel canvas_;
    PictureCatalogue catalogue_;
    CanvasPicture picture_{canvas_};
    ChainOnCanvas chain_{canvas_};
    EditHistory history_;
    PointerGesture gesture_{*this, chain_, canvas_};
    RescaleAnimation animation_;
    Demonstration demo_;
    MeasurementResults results_;
    ZoomView view_;
    SharpView sharp_;
    MarkerNumbers marker_numbers_;
    ScaleLine scale_line_;
    MeasurementLog log_;
    // A reopened measurement's points (photograph pixels) waiting for their picture.
    struct PendingChain {
        std::string picture;
        std::vector<PointF> points;
        std::optional<PhotoScale> scale;
    };
    std::optional<PendingChain> pending_chain_;
    std::string student_;
    ItemId scale_item_ = 0;  // the line being drawn, on the canvas
    PictureOpener opener_;
    std::shared_ptr<DecodeExecutor> executor_ = std::make_shared<InlineExecutor>();
    bool busy_shown_ = false;
    bool allow_add_ = true;
    std::pair<int, int> edges_{1, 1};
    // The picture the first entry into the workspace shows, when the
    // command line named one that could be shown.
    std::optional<std::pair<std::string, PictureHandle>> start_picture_;
};

}  // namespace vantrel
