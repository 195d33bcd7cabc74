#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

#include "widgets/caption_table.h"
#include "widgets/page.h"
#include "widgets/path_label.h"
#include "widgets/tick_timer.h"
#include "pictures/decode_executor.h"
#include "widgets/upload_folder.h"
#include "workspace/workspace.h"
#include "workspace/workspace_ui.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace vantrel {

class CanvasView;
class EditActions;
class MeasurementsWindow;
class GuideLabel;
class ViewActions;
class HistogramChart;
class PointCountLabel;
class ReadingScale;
class SizedFrame;
class WorkspaceAccess;

// The measurement workspace page: the canvas with its histogram on the
// left, the values, speed, picture selector and actions on the right. It
// forwards events to the Workspace and shows what the Workspace reports.
class MenuPage : public Page, public WorkspaceUi {
    Q_OBJECT
public:
    static constexpr int kTickMs = 10;

    MenuPage(QWidget* parent, PageHost& controller);
    ~MenuPage() override;

    void menu();
    void lang() override;
    void set_on_top(bool on_top) override;

    Workspace& workspace() { return *workspace_; }
    const CaptionTable& captions() const { return captions_; }
    CanvasView* canvas_view() const { return canvas_view_; }
    HistogramChart* chart() const { return chart_; }
    QLabel* variance_box() const { return variance_box_; }
    QLabel* mean_box() const { return mean_box_; }
    QLabel* coef_box() const { return coef_box_; }
    PathLabel* name_label() const { return name_label_; }
    QSlider* speed_slider() const { return slider_; }
    QPushButton* start_button() const { return start_button_; }
    ReadingScale* reading_scale() const { return reading_scale_; }
    PointCountLabel* point_count() const { return point_count_; }
    QPushButton* previous_button() const { return previous_button_; }
    GuideLabel* guide() const { return guide_; }
    QLineEdit* student_field() const { return student_; }
    QPushButton* next_button() const { return next_button_; }
    int ticks_run() const { return ticks_run_; }
    QWidget* right_column() const { return right_column_; }
    EditActions* edit_actions() const { return edit_actions_; }
    ViewActions* view_actions() const { return view_actions_; }
    bool english() const;

    // Handlers that the keyboard reaches too.
    void upload();
    void undo_edit();
    void redo_edit();
    // Zooms the canvas by `factor` around the window pixel (x, y); the whole picture.
    void zoom_canvas(double factor, int x, int y);
    void fit_canvas();
    void toggle_marker_numbers();
    // The picture turned by quarter turns, clockwise (negative: counter-clockwise).
    void rotate_picture(int quarter_turns);
    // The lesson's measurements, in a window of their own beside the workspace.
    void show_measurements();
    MeasurementsWindow* measurements_window() const { return measurements_window_; }
    QPushButton* measurements_button() const { return measurements_button_; }
    // Closing with measurements no export has written asks first: export
    // them, close without, or stay. True when the window may close.
    bool may_close() override;

    // WorkspaceUi
    void set_start_text(const std::string& text) override;
    void set_name_label(const std::string& text) override;
    void set_values(const std::string& variance, const std::string& mean,
                    const std::string& coefficient) override;
    void show_histogram(const HistogramPlan& plan) override;
    void show_reading(const ReadingDisplay& reading) override;
    void clear_reading() override;
    std::pair<int, int> page_size() const override;
    void maximise_window() override;
    std::optional<std::string> choose_picture_file() override;
    void report_error(const FailureText& failure) override;
    void set_busy(bool busy) override;
    std::optional<KnownLength> ask_known_length(double line_pixels) override;
    LocalTime local_time() const override;
    // "Set scale": the next line drawn on the canvas gives the photograph's scale.
    void set_scale();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_left_column();
    void build_right_column();
    QPushButton* add_action(QWidget* column, const QString& russian, const QString& english,
                            void (MenuPage::*handler)());
    QLabel* add_caption(QWidget* column, const QString& russian, const QString& english);
    QLabel* add_value_box(QWidget* column);
    void build_speed_row(QWidget* column);
    void build_selector_row(QWidget* column);

    // Runs one tick. The next one follows 10 ms after the end of a tick
    // that did anything, as a frame that took long must not have the next
    // one follow at once; an idle tick leaves the timer running as it is.
    void tick();
    // Arms the next tick unless one is armed or nothing can change.
    void keep_ticking();
    // Whether the tick should keep running: the workspace is shown, or has
    // something to finish.
    bool may_change() const;
    // Handlers forwarding to the workspace, then showing what changed.
    template <typename Handler>
    void handle(Handler&& handler);
    // What follows the workspace's state outside the canvas's display list:
    // the number of points and the accessible names.
    void show_state();
    // The guide line for the workspace as it is now.
    void show_guide(bool english);
    // What each value box measures, and in which unit.
    void show_value_tips(bool english);
    void show_student_texts(bool english);

    void image_previous();
    void image_following();
    void start();
    void clear();
    void demonstration();

    std::unique_ptr<Workspace> workspace_;
    // Where the workspace's decodes run; stopped when the program quits.
    std::shared_ptr<WorkerThreadExecutor> decodes_;
    CaptionTable captions_;
    UploadFolder upload_folder_;
    TickTimer ticker_{kTickMs, [this] { tick(); }};
    int ticks_run_ = 0;
    bool on_top_ = false;
    // The canvas's revision when the state was last shown by a tick.
    std::uint64_t state_shown_at_ = 0;
    bool busy_ = false;

    SizedFrame* left_column_ = nullptr;
    QWidget* right_column_ = nullptr;
    GuideLabel* guide_ = nullptr;
    QLineEdit* student_ = nullptr;
    EditActions* edit_actions_ = nullptr;
    ViewActions* view_actions_ = nullptr;
    CanvasView* canvas_view_ = nullptr;
    HistogramChart* chart_ = nullptr;
    QLabel* variance_box_ = nullptr;
    QLabel* mean_box_ = nullptr;
    QLabel* coef_box_ = nullptr;
    PathLabel* name_label_ = nullptr;
    QSlider* slider_ = nullptr;
    QPushButton* start_button_ = nullptr;
    QPushButton* measurements_button_ = nullptr;
    MeasurementsWindow* measurements_window_ = nullptr;
    ReadingScale* reading_scale_ = nullptr;
    QPushButton* previous_button_ = nullptr;
    QPushButton* next_button_ = nullptr;
    PointCountLabel* point_count_ = nullptr;
    std::unique_ptr<WorkspaceAccess> access_;
};

}  // namespace vantrel
