/*
 * Builds the workspace page and connects its widgets to the Workspace. Canvas gestures, the action
 * buttons and dropped files run their workspace call inside handle(), which reports an exception,
 * syncs the canvas, refreshes the state shown around it and keeps the ticker going. In the other
 * direction the workspace holds the page and reports through it, with calls such as set_values,
 * show_histogram and choose_picture_file. Work that goes on by itself is advanced by tick(), which
 * arms its own next run while may_change() allows it. The constructor's order matters, as the
 * builders use widgets, the catalogue and the layout made by earlier steps.
 */
#include "widgets/menu_page.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "widgets/histogram_chart.h"
#include "widgets/measurements_window.h"
#include "widgets/unexported_question.h"
#include "measurement/histogram_plan.h"
#include "widgets/reading_scale.h"
#include "widgets/scale_dialog.h"
#include "widgets/error_report.h"
#include "widgets/guide_label.h"
#include "widgets/look.h"
#include "widgets/page_host.h"
#include "widgets/path_label.h"
#include "widgets/canvas_menu.h"
#include "widgets/canvas_view.h"
#include "widgets/control_column.h"
#include "widgets/edit_actions.h"
#include "widgets/keyboard_canvas.h"
#include "widgets/picture_drops.h"
#include "widgets/plain_tool_tip.h"
#include "widgets/point_count_label.h"
#include "widgets/view_actions.h"
#include "widgets/workspace_access.h"
#include "workspace/guide_line.h"
#include "workspace/point_count.h"
#include "workspace/upload_filter.h"
#include "workspace/value_tips.h"
#include "workspace/zoom_level.h"
#include "platform/path_text.h"

namespace vantrel {

// A raised column frame whose preferred width is set from outside: the
// left column takes the histogram's width, and may still shrink with the
// window.
class SizedFrame : public QFrame {
public:
    explicit SizedFrame(QWidget* parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(kBorderWidth);
        make_white(this);
    }
    // A width already set returns early, so showing a histogram of the same width again starts no
    // new layout pass. For a new one updateGeometry() is needed because layouts cache size hints
    // and would go on using the old width.
    void set_preferred_width(int width)
    {
        if (width == preferred_width_)
            return;
        preferred_width_ = width;
        updateGeometry();
    }
    // The preferred width replaces the width of the hint alone; the height still comes from the
    // frame's contents. Zero means that no width has been set yet, and the frame then asks for its
    // natural size.
    QSize sizeHint() const override
    {
        const QSize hint = QFrame::sizeHint();
        return preferred_width_ > 0 ? QSize(preferred_width_, hint.height()) : hint;
    }

private:
    int preferred_width_ = 0;
};

namespace {
// The student's name is typed in smaller letters than the buttons', so that
// the field and the one-line Measurements button under it are as tall as
// the two-line Menu button beside them.
constexpr double kStudentTextShare = 0.75;

const QFont& workspace_font()
{
    // Made at the first call, not during static initialisation, because a QFont needs the
    // application object to exist. Later calls share the same font.
    static const QFont font = times_font(18);
    return font;
}
}  // namespace

// The workspace is handed this page before a single widget exists, so what it calls back during
// construction must cope with null members, as set_name_label() does.
MenuPage::MenuPage(QWidget* parent, PageHost& controller_window)
    : Page(parent, controller_window),
      workspace_(std::make_unique<Workspace>(*this, controller_window.session()))
{
    // Pictures the user opens can take seconds to decode: off the GUI thread.
    // Quitting stops them at once, those waiting and the one running, so
    // that the window closes without waiting for pictures nobody will see.
    decodes_ = std::make_shared<WorkerThreadExecutor>();
    workspace_->set_decode_executor(decodes_);
    // The lambda holds its own shared pointer, so the executor lives at least as long as the
    // connection. Naming the page as context removes the connection when the page goes.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [decodes = decodes_] { decodes->stop(); });
    // Built underneath the title page; the page switch says when it is shown.
    workspace_->set_canvas_shown(false);
    // Must come before build_right_column(): build_selector_row() takes the first name of the
    // catalogue for its label and needs the list filled.
    workspace_->build_catalogue();

    // Installed on the page before the columns are built, because build_right_column() fetches it
    // again through layout() and adds its scroller there itself, while the left column is added
    // here.
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    // The left column comes first, since building the right one attaches press, drag and release
    // handlers to canvas_view_, which is created here.
    build_left_column();
    columns->addWidget(left_column_, 0);
    build_right_column();
    access_ = std::make_unique<WorkspaceAccess>(*this, controller_window.session().english != 0);
    edit_actions_ = new EditActions(*this);
    edit_actions_->offer_menu_on(right_column_);
    edit_actions_->offer_menu_on(chart_);
    // The cast holds because build_left_column() stores a KeyboardCanvas in canvas_view_;
    // rotate_picture() relies on the same thing. A different canvas class there would have to
    // change these casts too.
    view_actions_ = new ViewActions(*this, *static_cast<KeyboardCanvas*>(canvas_view_));
    offer_canvas_menu(*static_cast<KeyboardCanvas*>(canvas_view_),
                      {view_actions_->zoom_in_action(), view_actions_->zoom_out_action(),
                       view_actions_->fit_action(), edit_actions_->rotate_clockwise_action(),
                       edit_actions_->rotate_counter_clockwise_action(), view_actions_->numbers_action(),
                       edit_actions_->set_scale_action()});
    // Photographs dropped from a file manager open as uploads do.
    new PictureDrops(this, [this](const std::vector<std::string>& paths) {
        handle([&] { workspace_->open_pictures(paths, PictureArrival::drop); });
    });
    // The pictures named on the command line: the workspace opens on the first.
    std::vector<std::string> named;
    for (const std::filesystem::path& picture : controller_window.start_pictures())
        named.push_back(text_from_path(picture));
    // Runs with an empty list too, when no pictures were named. By now the widgets and helpers
    // that handle() refreshes exist, apart from the measurements window, which is made on first
    // use.
    handle([&] { workspace_->open_pictures(named, PictureArrival::command_line); });

    // The first tick shows the state even if nothing has changed, because ticks_run_ is then 1,
    // and it decides whether the ticker goes on.
    tick();
}

MenuPage::~MenuPage()
{
    // The override cursor belongs to the application, not to this page, so a page destroyed while
    // busy would leave the busy cursor behind. When the page is not busy this does nothing and
    // leaves other override cursors alone.
    set_busy(false);
}

void MenuPage::set_on_top(bool on_top)
{
    // Set before handle(), which ends in keep_ticking(): that asks may_change(), which reads this
    // flag, so the ticker starts at once when the page comes to the top.
    on_top_ = on_top;
    handle([&] { workspace_->set_canvas_shown(on_top); });
}

// The tick runs every 10 ms while the workspace is shown, as anything may
// start there; under another page it runs only while the workspace still
// has something to finish (a picture decoding), so a program left on its
// title page uses no processor time.
bool MenuPage::may_change() const
{
    return on_top_ || workspace_->has_pending_work();
}

void MenuPage::keep_ticking()
{
    // Arming is skipped while the ticker is already armed, so a run of events cannot keep putting
    // off the tick that is due.
    if (!ticker_.armed() && may_change())
        ticker_.arm();
}

void MenuPage::build_left_column()
{
    left_column_ = new SizedFrame(this);
    auto* grid = new QGridLayout(left_column_);
    grid->setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
    grid->setSpacing(0);
    auto* canvas = new KeyboardCanvas(*workspace_, left_column_);
    canvas->on_delete_point = [this](int x, int y) {
        handle([&] { workspace_->delete_nearest_point(x, y); });
    };
    canvas->on_place_point = [this](int x, int y) {
        handle([&] { workspace_->add_point(x, y); });
    };
    canvas->on_insert_point = [this](int x, int y) {
        handle([&] { workspace_->insert_point(x, y); });
    };
    canvas->on_follow = [this](int x, int y, int margin) {
        handle([&] { workspace_->pan_to_show(x, y, margin); });
    };
    // One wheel event zooms by one step at most, a touchpad's small ones by less.
    canvas->on_wheel = [this](double notches, int x, int y) {
        // The factor is a power of the step, so opposite movements cancel: 0.5 notches give the
        // square root of kStep and -0.5 its reciprocal. An event of 3 notches counts as 1, and 0
        // gives a factor of 1, which leaves the zoom as it is.
        zoom_canvas(std::pow(ZoomView::kStep, std::clamp(notches, -1.0, 1.0)), x, y);
    };
    canvas->on_pan = [this](int dx, int dy) { handle([&] { workspace_->pan_by(dx, dy); }); };
    canvas_view_ = canvas;
    canvas_view_->setObjectName(QStringLiteral("canvas"));
    // A child of the canvas and not a cell of the grid, so it takes no height from the picture.
    point_count_ = new PointCountLabel(canvas);
    // Runs inside the canvas's own resize event. KeyboardCanvas::resizeEvent() compares the
    // picture's placement before and after this call to keep the crosshair on its feature, so the
    // workspace must have the new size when the handler returns; putting it off would break that.
    canvas_view_->on_resize = [this](int width, int height) {
        handle([&] { workspace_->resize_image(width, height); });
    };
    chart_ = new HistogramChart(left_column_);
    chart_->setObjectName(QStringLiteral("histogram"));
    // What to do now, in a line of its own over the canvas, so it never covers the picture.
    guide_ = new GuideLabel(left_column_);
    grid->addWidget(guide_, 0, 0);
    grid->addWidget(canvas_view_, 1, 0);
    grid->addWidget(chart_, 2, 0);
    // The canvas and the histogram share the height 5 to 1 as far as their size limits allow: of
    // 600 pixels about 500 go to the canvas. The guide's row has no stretch and keeps to the
    // height it asks for.
    grid->setRowStretch(1, 5);
    grid->setRowStretch(2, 1);
}

void MenuPage::build_right_column()
{
    // On a short screen the controls scroll; the canvas keeps the height.
    auto* scroller = new ControlColumn(this);
    auto* column = new SizedFrame(scroller);
    right_column_ = column;
    // Stretch 1 against the left column's 0: spare width goes to the controls, while the left
    // column stays at the width it prefers, which show_histogram() sets.
    static_cast<QBoxLayout*>(layout())->addWidget(scroller, 1);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);

    auto* menu_row = new QWidget(column);
    make_white(menu_row);
    auto* menu_layout = new QHBoxLayout(menu_row);
    menu_layout->setContentsMargins(0, 0, 0, 0);
    auto* menu_button = new QPushButton(QStringLiteral("Меню"), menu_row);
    style_button(menu_button, workspace_font(), 15, 2);
    connect(menu_button, &QPushButton::clicked, this, &MenuPage::menu);
    menu_layout->addWidget(menu_button);
    // Who measures (optional) and the lesson's measurements under it, beside
    // Menu, so that the column grows no taller.
    auto* beside_menu = new QWidget(menu_row);
    auto* beside_layout = new QVBoxLayout(beside_menu);
    beside_layout->setContentsMargins(0, 0, 0, 0);
    beside_layout->setSpacing(2);
    student_ = new QLineEdit(beside_menu);
    student_->setObjectName(QStringLiteral("student"));
    style_field(student_, workspace_font(), kStudentTextShare);
    student_->setMaxLength(80);
    // Spaces at either end are dropped before the name reaches the workspace, though the field
    // keeps them as typed; a field holding only spaces gives an empty name. This goes past
    // handle(), so typing refreshes no other display.
    connect(student_, &QLineEdit::textChanged, this,
            [this](const QString& name) { workspace_->set_student(name.trimmed().toStdString()); });
    beside_layout->addWidget(student_);
    measurements_button_ = new QPushButton(QStringLiteral("Измерения"), beside_menu);
    measurements_button_->setObjectName(QStringLiteral("measurements"));
    style_button(measurements_button_, workspace_font(), 11, 1);
    connect(measurements_button_, &QPushButton::clicked, this, &MenuPage::show_measurements);
    beside_layout->addWidget(measurements_button_);
    menu_layout->addWidget(beside_menu);
    show_student_texts(english());
    rows->addWidget(menu_row, 1, Qt::AlignCenter);
    captions_.add(menu_button, QStringLiteral("Меню"), QStringLiteral("Menu"));
    captions_.add(measurements_button_, QStringLiteral("Измерения"), QStringLiteral("Measurements"));

    // Captions and the widgets they describe are added strictly in turn, because add_value_box()
    // and build_speed_row() tie their widget to the caption registered last.
    QLabel* variance_caption =
        add_caption(column, QStringLiteral("Дисперсия"), QStringLiteral("Variance"));
    variance_box_ = add_value_box(column);
    QLabel* mean_caption = add_caption(column, QStringLiteral("Среднее"), QStringLiteral("Mean"));
    mean_box_ = add_value_box(column);
    QLabel* coef_caption = add_caption(column, QStringLiteral("Коэф-т периодичности"),
                                       QStringLiteral("Periodicity coefficient"));
    coef_box_ = add_value_box(column);
    show_value_tips(english());
    QLabel* speed_caption =
        add_caption(column, QStringLiteral("Скорость анимации"), QStringLiteral("Animation speed"));
    build_speed_row(column);
    build_selector_row(column);

    add_action(column, QStringLiteral("Добавить фото"), QStringLiteral("Upload photo"),
               &MenuPage::upload);
    // This button is kept in a member because set_start_text() changes its text later; the other
    // actions need no pointer after this.
    start_button_ = add_action(column, QStringLiteral("Старт"), QStringLiteral("Start"),
                               &MenuPage::start);
    add_action(column, QStringLiteral("Очистить"), QStringLiteral("Clear"), &MenuPage::clear);
    add_action(column, QStringLiteral("Демонстрация"), QStringLiteral("Demonstration"),
               &MenuPage::demonstration);
    // Over the column, outside its layout: it takes free space beside the
    // values and moves nothing.
    reading_scale_ = new ReadingScale(column, {variance_caption, variance_box_, mean_caption,
                                               mean_box_, coef_caption, coef_box_},
                                      speed_caption);
    scroller->keep_room_under(coef_box_, ReadingScale::room_to_lie());
    scroller->set_column(column);
}

QLabel* MenuPage::add_caption(QWidget* column, const QString& russian, const QString& english)
{
    auto* caption = new QLabel(russian, column);
    style_label(caption, workspace_font(), 20);
    static_cast<QBoxLayout*>(column->layout())->addWidget(caption, 1, Qt::AlignCenter);
    captions_.add(caption, russian, english);
    return caption;
}

QLabel* MenuPage::add_value_box(QWidget* column)
{
    auto* box = new QLabel(QStringLiteral("0"), column);
    style_label(box, workspace_font(), 18, 2, true);
    // Read with the caption just above it.
    static_cast<QLabel*>(captions_.objs().back())->setBuddy(box);
    static_cast<QBoxLayout*>(column->layout())->addWidget(box, 1, Qt::AlignCenter);
    return box;
}

QPushButton* MenuPage::add_action(QWidget* column, const QString& russian, const QString& english,
                                  void (MenuPage::*handler)())
{
    auto* button = new QPushButton(russian, column);
    style_button(button, workspace_font(), 20, 2);
    connect(button, &QPushButton::clicked, this, handler);
    static_cast<QBoxLayout*>(column->layout())->addWidget(button, 1, Qt::AlignCenter);
    captions_.add(button, russian, english);
    return button;
}

void MenuPage::build_speed_row(QWidget* column)
{
    auto* row = new QWidget(column);
    make_white(row);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* value = new QLabel(row);
    style_label(value, workspace_font());
    value->setObjectName(QStringLiteral("speed_value"));
    slider_ = new QSlider(Qt::Horizontal, row);
    slider_->setRange(500, 1000);
    slider_->setSingleStep(1);
    slider_->setFixedSize(200, 20);
    // As in add_value_box(), this takes the caption registered last, so the row has to be built
    // straight after the caption of the speed.
    static_cast<QLabel*>(captions_.objs().back())->setBuddy(slider_);
    layout->addWidget(value, 0, Qt::AlignHCenter);
    layout->addWidget(slider_, 0, Qt::AlignHCenter);
    // Connected before the starting value is set, so that setValue() below fills the number over
    // the slider and passes the speed to the workspace. setRange() has already moved the slider
    // from 0 to 500 unheard; going on to 750 is a real change and therefore emits the signal. A
    // starting value of 500 would emit nothing and leave the number blank.
    connect(slider_, &QSlider::valueChanged, this, [this, value](int position) {
        value->setText(QString::number(position));
        workspace_->speed_wrap(position);
    });
    slider_->setValue(750);
    static_cast<QBoxLayout*>(column->layout())->addWidget(row, 1, Qt::AlignCenter);
}

void MenuPage::build_selector_row(QWidget* column)
{
    auto* row = new QWidget(column);
    make_white(row);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* previous = previous_button_ = new QPushButton(QStringLiteral("<"), row);
    style_button(previous, workspace_font(), 3, 1);
    connect(previous, &QPushButton::clicked, this, &MenuPage::image_previous);
    layout->addWidget(previous);

    name_label_ = new PathLabel(row);
    style_label(name_label_, workspace_font(), 20);
    // A file's name is shown as it is written, never read as markup.
    name_label_->setTextFormat(Qt::PlainText);
    // front() needs at least one name in the catalogue, which the constructor has built by now.
    name_label_->set_path(QString::fromStdString(workspace_->catalogue().img_names().front()));
    name_label_->setObjectName(QStringLiteral("picture_name"));
    layout->addWidget(name_label_);

    // Loaded after the name label is made, because set_name_label() drops a name that arrives
    // while there is no label.
    workspace_->load_default_picture();
    // The rest of the canvas's handlers, for the mouse; those for the keyboard, wheel and resizing
    // are set in build_left_column(). Shift with a left press inserts a point just as
    // on_insert_point does from the keyboard.
    canvas_view_->on_left_press = [this](int x, int y) {
        handle([&] { workspace_->left_press(x, y); });
    };
    canvas_view_->on_shift_left_press = [this](int x, int y) {
        handle([&] { workspace_->insert_point(x, y); });
    };
    canvas_view_->on_left_drag = [this](int x, int y) { handle([&] { workspace_->pointer_drag(x, y); }); };
    canvas_view_->on_left_release = [this](int x, int y) { handle([&] { workspace_->left_release(x, y); }); };
    canvas_view_->on_right_press = [this](int x, int y) { handle([&] { workspace_->right_press(x, y); }); };

    auto* following = next_button_ = new QPushButton(QStringLiteral(">"), row);
    style_button(following, workspace_font(), 3, 1);
    connect(following, &QPushButton::clicked, this, &MenuPage::image_following);
    layout->addWidget(following);
    static_cast<QBoxLayout*>(column->layout())->addWidget(row, 1, Qt::AlignCenter);
}

template <typename Handler>
void MenuPage::handle(Handler&& handler)
{
    // Only exceptions derived from std::exception are reported here; others pass through. After a
    // reported one the steps below still run, since the action may have changed part of the
    // workspace before it failed. The canvas is synced first, then the displays are refreshed, and
    // the ticker comes last, so that it sees any work the action left pending.
    try {
        handler();
    } catch (const std::exception& error) {
        report_error({error.what(), {}});
    }
    canvas_view_->sync();
    show_state();
    keep_ticking();
}

void MenuPage::show_student_texts(bool english)
{
    const QString label = english ? QStringLiteral("Student") : QStringLiteral("Ученик");
    student_->setPlaceholderText(label);
    student_->setAccessibleName(label);
    student_->setToolTip(english ? QStringLiteral("Who measures: the name goes into the saved and copied results")
                                 : QStringLiteral("Кто измеряет: имя попадёт в сохранённые и скопированные результаты"));
}

void MenuPage::show_value_tips(bool english)
{
    variance_box_->setToolTip(QString::fromStdString(value_tip(ValueBox::variance, english)));
    mean_box_->setToolTip(QString::fromStdString(value_tip(ValueBox::mean, english)));
    coef_box_->setToolTip(QString::fromStdString(value_tip(ValueBox::coefficient, english)));
}

void MenuPage::show_guide(bool english)
{
    guide_->show_message(guide_message(*workspace_, english));
}

void MenuPage::resizeEvent(QResizeEvent* event)
{
    guide_->follow_page_height(height());
    Page::resizeEvent(event);
}

void MenuPage::show_state()
{
    // handle() can be reached from callbacks installed while the constructor is still building, so
    // parts that do not exist yet are skipped. The measurements window stays null until
    // show_measurements() first opens it.
    if (guide_)
        show_guide(english());
    if (point_count_)
        point_count_->show_count(canvas_status(workspace_->chain(), workspace_->view().zoomed(),
                                               workspace_->zoom_percent(), english()));
    if (access_)
        access_->refresh();
    if (view_actions_)
        view_actions_->show_state();
    if (measurements_window_)
        measurements_window_->refresh();
}

void MenuPage::tick()
{
    const bool moved_on = workspace_->tick();
    ++ticks_run_;
    canvas_view_->sync();
    // Events change the workspace through handle(), which shows the state
    // itself; a tick that found nothing to do and left the canvas as it was
    // has nothing new to show.
    const std::uint64_t revision = workspace_->canvas().revision();
    const bool did_something = moved_on || revision != state_shown_at_ || ticks_run_ == 1;
    if (did_something)
        show_state();
    // Recorded here and not in handle(). A click that takes the revision from 41 to 42 therefore
    // makes the next tick count as one that did something: it shows the state once more and starts
    // a fresh wait.
    state_shown_at_ = revision;
    // A tick that did something has the next one wait 10 ms from now; an
    // idle one leaves the timer running.
    if (did_something || !may_change())
        ticker_.rest();
    // After rest() this arms the ticker again for the next 10 ms, but only if may_change() still
    // holds. Otherwise the ticking ends here, until handle() calls keep_ticking() at a time when
    // there is something to wait for.
    keep_ticking();
}

void MenuPage::menu()
{
    // An exception from restart() is reported by handle() and goes no further, so the title page
    // is shown either way.
    handle([&] { workspace_->restart(); });
    controller.show_frame(QStringLiteral("StartPage"));
}

void MenuPage::lang()
{
    // The language to show is the opposite of the session's flag: with the flag at 0 the page
    // turns to English. The flag must therefore still hold the old language when this runs. The
    // value is passed on to the helpers because english() reads the flag and would answer with the
    // language being left; show_state() is not used here for the same reason.
    const bool english = controller.session().english == 0;
    captions_.apply(english);
    // A histogram already drawn takes the new title at once.
    chart_->set_title(QString::fromUtf8(histogram_title(english)));
    chart_->set_axis_label(QString::fromUtf8(histogram_axis_label(english)));
    reading_scale_->set_english(english);
    edit_actions_->set_language(english);
    access_->use_language(english);
    view_actions_->set_language(english);
    show_guide(english);
    show_value_tips(english);
    show_student_texts(english);
    // A window not opened yet needs nothing, as it is given the language when it is created.
    if (measurements_window_)
        measurements_window_->set_language(english);
    point_count_->show_count(
        canvas_status(workspace_->chain(), workspace_->view().zoomed(), workspace_->zoom_percent(), english));
}

bool MenuPage::english() const
{
    return controller.session().english != 0;
}

void MenuPage::zoom_canvas(double factor, int x, int y)
{
    handle([&] { workspace_->zoom_at(factor, x, y); });
}

void MenuPage::fit_canvas()
{
    handle([&] { workspace_->zoom_to_fit(); });
}

void MenuPage::toggle_marker_numbers()
{
    handle([&] { workspace_->toggle_marker_numbers(workspace_->view().zoomed()); });
    // The numbers are painted over the canvas by KeyboardCanvas::paintEvent() and are not in the
    // display list, so syncing the canvas need not repaint them; this asks for the repaint
    // outright.
    canvas_view_->update();
}

void MenuPage::undo_edit()
{
    handle([&] { workspace_->undo(); });
}

void MenuPage::redo_edit()
{
    handle([&] { workspace_->redo(); });
}

void MenuPage::rotate_picture(int quarter_turns)
{
    // The keyboard's crosshair stays on its feature of the photograph, as the chain does.
    auto* canvas = static_cast<KeyboardCanvas*>(canvas_view_);
    const CanvasPixel aim = canvas->crosshair();
    // Must be worked out before the turn. The window pixel is taken back through the zoom to the
    // canvas, through the placement to the picture as shown, and through the present turn to the
    // upright picture, whose coordinates stay the same however the picture is rotated.
    const PointF feature = workspace_->picture().turn().to_upright(
        workspace_->placement().to_picture(workspace_->view().to_canvas({double(aim.x), double(aim.y)})));
    // Stays false when rotate() declines and also when it throws, as handle() catches the
    // exception; the crosshair then keeps its place.
    bool turned = false;
    handle([&] { turned = workspace_->rotate(quarter_turns); });
    if (!turned)
        return;
    // The same steps in reverse, with view, placement and turn fetched anew because the rotation
    // may have changed them. Values kept from before would put the crosshair on another feature.
    const PointF now = workspace_->view().to_screen(
        workspace_->placement().to_canvas(workspace_->picture().turn().to_shown(feature)));
    // Rounded to the nearest pixel, since a bare cast would cut 120.9 down to 120 and let the
    // crosshair drift over repeated turns.
    canvas->put_crosshair({static_cast<int>(std::lround(now.x)), static_cast<int>(std::lround(now.y))});
}

void MenuPage::image_previous()
{
    handle([&] { workspace_->image_next(-1); });
}

void MenuPage::image_following()
{
    handle([&] { workspace_->image_next(1); });
}

void MenuPage::upload()
{
    handle([&] { workspace_->load_img(std::nullopt); });
}

void MenuPage::start()
{
    handle([&] { workspace_->start_btn_wrap(); });
}

void MenuPage::clear()
{
    handle([&] { workspace_->clear_chain(); });
}

void MenuPage::demonstration()
{
    handle([&] { workspace_->demo_start(); });
}

void MenuPage::set_start_text(const std::string& text)
{
    start_button_->setText(QString::fromStdString(text));
}

void MenuPage::set_name_label(const std::string& text)
{
    if (!name_label_)
        return;
    const QString name = QString::fromStdString(text);
    name_label_->set_path(name);
    // The label's plain text format does not extend to its tool tip, which Qt may read as rich
    // text, so the name goes through plain_tool_tip() first.
    name_label_->setToolTip(plain_tool_tip(name));
}

void MenuPage::set_values(const std::string& variance, const std::string& mean,
                          const std::string& coefficient)
{
    variance_box_->setText(QString::fromStdString(variance));
    mean_box_->setText(QString::fromStdString(mean));
    coef_box_->setText(QString::fromStdString(coefficient));
}

void MenuPage::show_histogram(const HistogramPlan& plan)
{
    chart_->show_plan(plan);
    if (access_)
        access_->histogram_shown(plan);
    // The chart fills its cell; its width sets the left column's.
    chart_->setMinimumSize(1, 1);
    chart_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    chart_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The border is added on both sides: a plan 400 pixels wide makes the column prefer 406.
    left_column_->set_preferred_width(plan.width_px + 2 * kBorderWidth);
}

void MenuPage::show_reading(const ReadingDisplay& reading)
{
    reading_scale_->show_reading(reading, controller.session().english != 0);
}

void MenuPage::clear_reading()
{
    reading_scale_->clear_reading();
}

std::pair<int, int> MenuPage::page_size() const
{
    return {width(), height()};
}

void MenuPage::maximise_window()
{
    // The flag is added to the window's present state, so its other state flags are kept.
    controller.host_window().setWindowState(controller.host_window().windowState() | Qt::WindowMaximized);
}

std::optional<std::string> MenuPage::choose_picture_file()
{
    const QString title = controller.session().english == 0 ? QStringLiteral("Добавить фото")
                                                             : QStringLiteral("Upload photo");
    const QString filter = QString::fromStdString(upload_filter(controller.session().english != 0));
    const QString path = QFileDialog::getOpenFileName(this, title, upload_folder_.start_folder(), filter);
    // An empty path means the dialog was cancelled; the folder remembered for the next upload then
    // stays as it was.
    if (path.isEmpty())
        return std::nullopt;
    upload_folder_.remember(path);
    // toStdString() gives UTF-8 on all platforms, so whoever opens the file must not take the text
    // for the system's narrow encoding.
    return path.toStdString();
}

void MenuPage::report_error(const FailureText& failure)
{
    report_to_user(this, QString::fromStdString(failure.message), QString::fromStdString(failure.detail));
}

std::optional<KnownLength> MenuPage::ask_known_length(double line_pixels)
{
    return ask_line_length(this, line_pixels, english());
}

LocalTime MenuPage::local_time() const
{
    // The clock is read once for both date and time. With two readings around midnight, the old
    // date could be joined to 00:00 of the new day.
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute()};
}

void MenuPage::show_measurements()
{
    // Made at the first request and then reused, so closing and reopening shows the same window.
    // The refresh below brings in what was measured meanwhile, and raising and activating it
    // brings forward a window that is already open behind this one.
    if (!measurements_window_) {
        measurements_window_ = new MeasurementsWindow(this, workspace_->measurements(), english());
        measurements_window_->export_all = [this] { return edit_actions_->export_measurements(); };
    }
    measurements_window_->refresh();
    measurements_window_->show();
    measurements_window_->raise();
    measurements_window_->activateWindow();
}

bool MenuPage::may_close()
{
    // With nothing left to export the page may close without a question. Otherwise the answer
    // decides, and choosing to export allows closing only if export_measurements() returns true;
    // when it returns false the program stays open with its measurements.
    const std::size_t unexported = workspace_->measurements().unexported();
    if (unexported == 0)
        return true;
    switch (ask_about_unexported(this, unexported, english())) {
    case UnexportedAnswer::export_them:
        return edit_actions_->export_measurements();
    case UnexportedAnswer::discard:
        return true;
    case UnexportedAnswer::stay:
        break;
    }
    return false;
}

void MenuPage::set_scale()
{
    handle([&] { workspace_->begin_scale_line(); });
}

void MenuPage::set_busy(bool busy)
{
    // Override cursors form a stack, in which one restore undoes one set. Without this check two
    // calls with true followed by one with false would leave the busy cursor on, and a stray false
    // could take off a cursor set elsewhere.
    if (busy == busy_)
        return;
    busy_ = busy;
    // Over every widget of the program, as the whole window waits for the
    // picture; everything still answers meanwhile.
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace vantrel
