#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "analysis/coefficient_reading.h"
#include "workspace/canvas_model.h"
#include "workspace/decode_executor.h"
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

    void restart();

    // Pictures. load_img with a path (the program's own pictures) decodes
    // it at once and throws PictureError when the file can't be shown;
    // without one it asks for a file and opens it with open_picture.
    void load_img(const std::optional<std::string>& name);
    // Steps through the catalogue and opens the picture stepped to.
    void image_next(int x);

    // Every picture that comes from outside (a catalogue step, an upload)
    // arrives here. A file that is not a regular one is refused at once;
    // the rest is decoded on the decode executor, and shown (or refused)
    // when that has finished: at once with the inline executor, otherwise at
    // the start of a later tick. A newer request replaces one still being
    // decoded. A refusal is reported in the user's language and changes
    // nothing else; `arrival` says what showing the picture does.
    void open_picture(const std::string& path, PictureArrival arrival);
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

    // Animation and demonstration handlers.
    void speed_wrap(int value);
    void start_btn_wrap();
    void start_animation();
    void demo_start();

    // One run of the periodic tick.
    void tick();

private:
    void add_chain_point(double x, double y, Rgb own_fill, Rgb own_line);
    void show_picture(const std::string& name, PictureHandle working);
    // Shows (or refuses) the picture open_picture asked for, once decoded.
    void apply_opened_picture();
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

    WorkspaceUi& ui_;
    SessionFlags& session_;
    bool canvas_shown_ = true;
    PictureOpener opener_;
    bool busy_shown_ = false;
    Clock clock_;
    WorkspaceState state_;
    CanvasModel canvas_;
    ChanceSimulations chance_;
    std::pair<int, int> edges_{1, 1};

    // A demonstration's default picture, decoded before the run touches
    // anything so that a missing file leaves the workspace as it was.
    PictureHandle demo_picture_;
    std::optional<std::chrono::steady_clock::time_point> demo_resume_at_;
};

}  // namespace vantrel
