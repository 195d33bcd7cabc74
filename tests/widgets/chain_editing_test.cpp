// Correcting a chain with the pointer and the keyboard, and taking the
// results out of the program: drags and right clicks on the canvas, the
// undo shortcuts, the context menu of the right column and the histogram,
// the clipboard, the CSV and PNG files, and saves that fail.

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#include "widgets/histogram_chart.h"
#include "widgets/reading_scale.h"
#include "workspace/chain_results.h"
#include "widget_test_support.h"
#include "widgets/canvas_view.h"
#include "widgets/edit_actions.h"
#include "widgets/results_export.h"

using namespace vantrel;

namespace {

// Hands the event straight to the widget, which has dealt with it when this returns. `button` is
// the one that changed and `held` the state after the change, so a release passes Qt::NoButton as
// held and a move passes it as button.
void send_mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// What the window sends after a right press: a context menu request,
// handed up to the parents while nobody takes it.
void ask_context_menu(QWidget* widget, QPoint at = {5, 5})
{
    // A handler that runs its menu in a nested event loop returns from here only when the menu has
    // closed, so whatever answers the menu has to exist before the request is sent.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// A press, moves with the button held, and the release.
void drag(QWidget* widget, QPoint from, const QList<QPoint>& through, QPoint to)
{
    send_mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (QPoint at : through)
        send_mouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    // The pointer reaches its last place as a move before the button comes up there, as with a
    // real mouse.
    send_mouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send_mouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Answers the next popup menu from inside its own event loop: notes what
// it offers, then clicks the item named (or closes it).
class MenuAnswerer : public QObject {
public:
    explicit MenuAnswerer(const QString& choose = QString()) : choose_(choose)
    {
        connect(&timer_, &QTimer::timeout, this, &MenuAnswerer::poll);
        timer_.start(5);
    }
    bool seen = false;
    QStringList texts;
    QStringList shortcuts;  // as the menu shows them
    // Kept apart from the texts because an action can have a shortcut that works while its context
    // menu does not display it.
    QList<bool> shortcuts_shown;

private:
    // The timer keeps firing inside a menu's own event loop, which is how a menu that blocks the
    // test can still be answered. Until a visible menu turns up, a call does nothing and the timer
    // runs on.
    void poll()
    {
        auto* menu = visible_top_level<QMenu>();
        if (!menu)
            return;
        // Stopped before the click, since what the item does may run another event loop in which
        // poll() would fire again. One answerer therefore serves one menu.
        timer_.stop();
        seen = true;
        QAction* chosen = nullptr;
        // The three lists get one entry per action, in menu order, so the same index in each
        // speaks of the same item.
        for (QAction* action : menu->actions()) {
            texts << action->text();
            shortcuts << action->shortcut().toString(QKeySequence::NativeText);
            shortcuts_shown << action->isShortcutVisibleInContextMenu();
            if (action->text() == choose_)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    }
    QTimer timer_;
    QString choose_;
};

// Answers the next file dialog with a path (or cancels), noting its title.
class SaveDialogAnswerer : public QObject {
public:
    // Serves any visible QFileDialog, the one for uploading a photograph included. Like the menu
    // answerer it must be made before the key press that opens the dialog, and it answers one
    // dialog.
    explicit SaveDialogAnswerer(const QString& path) : path_(path)
    {
        connect(&timer_, &QTimer::timeout, this, &SaveDialogAnswerer::poll);
        timer_.start(5);
    }
    QString title;

private:
    void poll()
    {
        auto* dialog = visible_top_level<QFileDialog>();
        if (!dialog)
            return;
        timer_.stop();
        // Read while the dialog is still open: it may be gone once it has been answered.
        title = dialog->windowTitle();
        // An empty path stands for pressing Cancel.
        if (path_.isEmpty()) {
            dialog->reject();
            return;
        }
        choose_in_file_dialog(*dialog, path_);
    }
    QTimer timer_;
    QString path_;
};

// What the program writes on stderr meanwhile, through a pipe (a file
// would be cut short by a test's limit on file sizes).
class StderrCapture {
public:
    // Points descriptor 2 at a pipe and keeps a duplicate of the real stderr to go back to.
    // Nothing drains the pipe before text() is called, so what is written meanwhile has to fit its
    // buffer. If no pipe can be made, stderr stays where it was and text() comes back empty.
    StderrCapture()
    {
        // Text still buffered belongs to the real stderr and must leave before the switch.
        std::fflush(stderr);
        saved_ = ::dup(2);
        if (::pipe(pipe_) == 0)
            ::dup2(pipe_[1], 2);
    }
    ~StderrCapture() { restore(); }
    // Restoring comes first because it closes both writing ends, descriptor 2 and pipe_[1]. While
    // either stayed open, the last read would wait for more instead of reporting the end.
    QString text()
    {
        restore();
        QByteArray bytes;
        char chunk[4096];
        for (ssize_t n; (n = ::read(pipe_[0], chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<qsizetype>(n));
        return QString::fromLocal8Bit(bytes);
    }

private:
    // May be called twice, by text() and then by the destructor: the second call finds saved_ at
    // -1 and leaves the descriptors alone.
    void restore()
    {
        if (saved_ < 0)
            return;
        // Pushes what stdio still holds into the pipe while descriptor 2 leads there.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        ::close(pipe_[1]);
        saved_ = -1;
    }
    // The real stderr while it is diverted, -1 before and after.
    int saved_ = -1;
    int pipe_[2] = {-1, -1};
};

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison tells a
// missing file from an empty one.
QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

// QtTest runs the slots in the order declared and wraps each test, and each data row, in init()
// and cleanup(), so chain, history and language start afresh with a new VantrelApp. The scratch
// folder and the clipboard outlive a single test. Pointer events go to the canvas and keys to the
// window; results are read from the workspace, the widgets, the clipboard or the written files.
class ChainEditingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aDragMovesAPointAndARightClickDeletesOne();
    void aPressReleasedOnAMarkerStillAddsAPoint();
    void aPageSwitchEndsADragAndKeepsTheChain();
    void undoAndRedoShortcuts();
    void undoAfterStartBringsBackTheEditableChain();
    void shortcutsWorkOnlyOnTheWorkspace();
    void contextMenuOnTheRightColumnAndTheHistogram();
    void copyPutsTheTableOnTheClipboard();
    void saveResultsWritesTheCsvChosenInTheDialog();
    void savePictureWritesTheCanvasAndTheHistogram();
    void failingSaveChangesNothing_data();
    void failingSaveChangesNothing();
    void uploadShortcutOpensTheUploadDialog();
    void setScaleAsksTheLinesLengthAndUnit();

private:
    void click(QPoint at) { QTest::mouseClick(canvas(), Qt::LeftButton, {}, at); }
    // Sent to the window and not to the canvas, so that it is the page on show that decides
    // whether a shortcut acts.
    void press_keys(QKeySequence keys) { QTest::keySequence(app_.get(), keys); }
    CanvasView* canvas() const { return menu_->canvas_view(); }
    // Read-only on purpose of the type: the tests change the chain through the widgets and look at
    // the outcome here.
    const Workspace& state() const { return menu_->workspace(); }
    void straighten();
    // Through the title page's toggle, back to the workspace without a reset.
    void switch_to_english()
    {
        app_->show_frame(QStringLiteral("StartPage"));
        title_button(*app_, 5)->click();
        QCOMPARE(app_->session().english, 1);
        app_->show_frame(QStringLiteral("MenuPage"));
    }

    std::unique_ptr<VantrelApp> app_;
    // Owned by the window in app_. init() looks it up again for each test, and it must not be used
    // after cleanup().
    MenuPage* menu_ = nullptr;
    // One folder for all tests, so files written by an earlier one are still there in a later one.
    QTemporaryDir scratch_;
};

void ChainEditingTest::initTestCase()
{
    // The catalogue's names are relative, such as pics/flower.jpg, and are found from the data
    // folder.
    QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR)));
    QVERIFY(scratch_.isValid());
}

// The order matters: the window must be exposed and active before anything is pressed, and the
// click on the title page has to come before the wait for the workspace to settle. A failed check
// here makes QtTest skip the test itself.
void ChainEditingTest::init()
{
    app_ = std::make_unique<VantrelApp>();
    QVERIFY(show_exposed(*app_, {1200, 800}));
    // Qt delivers shortcuts to the active window only, so without this wait the key presses could
    // be lost.
    QVERIFY(QTest::qWaitForWindowActive(app_.get()));
    title_button(*app_, 2)->click();  // "Запуск"
    menu_ = menu_page(*app_);
    QVERIFY(wait_for_settled_workspace(*app_));
    // The offscreen screen is 800 x 800: the canvas is a little under 400 wide.
    QTRY_VERIFY(canvas()->width() > 350 && canvas()->height() > 500);
    // straighten() depends on the animation ending within the time QTRY_VERIFY allows, five
    // seconds by default, at this setting.
    menu_->speed_slider()->setValue(1000);
}

void ChainEditingTest::cleanup()
{
    // Runs after a failed test too, so the next one never meets this one's window. It leaves menu_
    // dangling until init() sets it again.
    app_.reset();
}

void ChainEditingTest::straighten()
{
    QTest::mouseClick(menu_->start_button(), Qt::LeftButton);
    // The points being fixed shows that Start took effect; no animation and no calculation could
    // also be true of a chain not yet started. With all three the value boxes can be read.
    QTRY_VERIFY(state().chain().points_fixed() && !state().animation().animation_state() && !state().results().calculation_state());
}

void ChainEditingTest::aDragMovesAPointAndARightClickDeletesOne()
{
    click({100, 100});
    click({200, 150});
    click({300, 100});
    const CanvasModel& model = menu_->workspace().canvas();

    // Halfway through the drag the marker and both lines are under the
    // pointer; the chain and its lengths change on release.
    send_mouse(canvas(), QEvent::MouseButtonPress, {203, 152}, Qt::LeftButton, Qt::LeftButton);
    // The press was 3 and 2 pixels off the marker's centre at (200, 150), yet from here on the
    // centre sits exactly under the pointer: the offset of the grab is not kept.
    send_mouse(canvas(), QEvent::MouseMove, {240, 220}, Qt::NoButton, Qt::LeftButton);
    // Index 1 is the second point clicked. A marker is stored by its bounding corners, so its
    // centre is the mean of them.
    const CanvasItem* ghost = model.find(state().chain().ghost_point_obj()[1]);
    QCOMPARE(QPointF((ghost->x1 + ghost->x2) / 2, (ghost->y1 + ghost->y2) / 2), QPointF(240, 220));
    QCOMPARE(QPointF(model.find(state().chain().line_obj()[1])->x1, model.find(state().chain().line_obj()[1])->y1), QPointF(240, 220));
    QCOMPARE(state().chain().points()[1], (PointF{200, 150}));
    // Lets a paint event through in the middle of the drag, which sending the events directly
    // would not.
    QTest::qWait(30);  // painted meanwhile
    send_mouse(canvas(), QEvent::MouseMove, {250, 240}, Qt::NoButton, Qt::LeftButton);
    send_mouse(canvas(), QEvent::MouseButtonRelease, {250, 240}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(state().chain().points(), (std::vector<PointF>{{100, 100}, {250, 240}, {300, 100}}));
    // From (250, 240) to (300, 100) is 50 across and 140 up.
    QCOMPARE(state().chain().lengths().at(1), std::hypot(50.0, 140.0));
    // The view shows the ghost marker's purple where the point now is.
    const QColor shown = canvas()->snapshot().pixelColor(250, 240);
    // A few levels of tolerance per channel, where QCOMPARE would demand the exact colour.
    QVERIFY2(std::abs(shown.red() - 160) < 8 && std::abs(shown.green() - 32) < 8 && std::abs(shown.blue() - 240) < 8,
             qPrintable(shown.name()));

    // A right click elsewhere deletes nothing and opens the canvas's menu
    // (the view's actions); on a marker it deletes and opens none.
    {
        MenuAnswerer menu;
        // QTest gives the click to the widget itself, bypassing the window that would add a
        // context menu request to it. The request is therefore sent by hand, here and for the
        // marker below.
        QTest::mouseClick(canvas(), Qt::RightButton, {}, {150, 300});
        ask_context_menu(canvas(), {150, 300});
        QTRY_VERIFY(menu.seen);
        for (const char* text : {"Увеличить", "Уменьшить", "Показать снимок целиком", "Повернуть по часовой стрелке",
                                 "Повернуть против часовой стрелки", "Номера точек"})
            QVERIFY2(menu.texts.contains(QString::fromUtf8(text)), text);
    }
    QCOMPARE(state().chain().points().size(), 3u);
    MenuAnswerer none;
    // Four pixels off the centre both ways, still on the marker, which reaches ten pixels from its
    // centre.
    QTest::mouseClick(canvas(), Qt::RightButton, {}, {246, 236});
    // The click alone has already deleted the point, so this request arrives where no marker is
    // left, and still it must not open a menu.
    ask_context_menu(canvas(), {246, 236});
    QCOMPARE(state().chain().points(), (std::vector<PointF>{{100, 100}, {300, 100}}));
    // The neighbours are joined directly: (100, 100) to (300, 100) is 200, in place of the two
    // lengths there were.
    QCOMPARE(state().chain().lengths(), std::vector<double>{200.0});
    QCOMPARE(model.count(ItemKind::line), 2u);
    // Time for the 5 ms timer to fire several times, so a menu that did open would have been
    // noticed.
    QTest::qWait(20);
    QVERIFY(!none.seen);
}

void ChainEditingTest::aPressReleasedOnAMarkerStillAddsAPoint()
{
    click({300, 300});
    // Two points may share a place. They make a segment of length 0, which the last check expects
    // to be kept.
    click({300, 300});
    drag(canvas(), {301, 301}, {{302, 303}}, {303, 302});  // within a few pixels: a click
    QCOMPARE(state().chain().points().size(), 3u);
    // The point goes where the button went down, not to (303, 302) where it came up.
    QCOMPARE(state().chain().points().back(), (PointF{301, 301}));
    QCOMPARE(state().chain().lengths().at(0), 0.0);
}

void ChainEditingTest::aPageSwitchEndsADragAndKeepsTheChain()
{
    click({100, 100});
    click({200, 150});
    // Pressed exactly on the second point, so the moves that follow drag it.
    send_mouse(canvas(), QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton);
    send_mouse(canvas(), QEvent::MouseMove, {260, 260}, Qt::NoButton, Qt::LeftButton);
    QVERIFY(menu_->workspace().dragging());
    app_->show_frame(QStringLiteral("StartPage"));
    QVERIFY(!menu_->workspace().dragging());
    app_->show_frame(QStringLiteral("MenuPage"));
    // The release arrives after the drag was dropped. It must neither move the point to (260, 260)
    // nor count as a click that adds a third one.
    send_mouse(canvas(), QEvent::MouseButtonRelease, {260, 260}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(state().chain().points(), (std::vector<PointF>{{100, 100}, {200, 150}}));
    const CanvasItem* marker = menu_->workspace().canvas().find(state().chain().ghost_point_obj()[1]);
    // The marker is back round (200, 150): its corner lies 10 pixels to the left and above, at
    // (190, 140).
    QCOMPARE(marker->x1, 190.0);
    QCOMPARE(marker->y1, 140.0);
}

void ChainEditingTest::undoAndRedoShortcuts()
{
    click({100, 100});
    click({200, 150});
    click({300, 100});
    QTest::mouseClick(canvas(), Qt::RightButton, {}, {200, 150});
    // The history holds three clicks and one deletion. This undo returns the deleted point and the
    // next one takes away the third click, giving 3 and then 2 points.
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(state().chain().points().size(), 3u);
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(state().chain().points().size(), 2u);
    press_keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(state().chain().points().size(), 3u);
    // Redo has two shortcuts. The first brought back the third click, and this one repeats the
    // deletion of the middle point, so the chain ends as it was before the first undo.
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(state().chain().points(), (std::vector<PointF>{{100, 100}, {300, 100}}));
    // "Clear" can be undone.
    caption_button(menu_->captions(), QStringLiteral("Очистить"))->click();
    QVERIFY(state().chain().points().empty());
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(state().chain().points().size(), 2u);
}

void ChainEditingTest::undoAfterStartBringsBackTheEditableChain()
{
    click({100, 300});
    click({250, 320});
    click({350, 280});
    straighten();
    QCOMPARE(menu_->start_button()->text(), QStringLiteral("Заново"));
    // Makes sure that the run produced a value, or the zeros expected after the undo would prove
    // nothing.
    QVERIFY(menu_->mean_box()->text() != QStringLiteral("    0.0000"));
    // One undo takes back the whole of Start: the button's text, the values, the bars and the
    // fixed points.
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(menu_->start_button()->text(), QStringLiteral("Старт"));
    for (QLabel* box : {menu_->variance_box(), menu_->mean_box(), menu_->coef_box()})
        QCOMPARE(box->text(), QStringLiteral("    0.0000"));
    const QVector<double> bars = menu_->chart()->bar_heights();
    QVERIFY(std::all_of(bars.begin(), bars.end(), [](double h) { return h == 0.0; }));
    QCOMPARE(state().chain().points(), (std::vector<PointF>{{100, 300}, {250, 320}, {350, 280}}));
    QCOMPARE(menu_->workspace().canvas().count(ItemKind::rectangle), 0u);
    QTest::qWait(50);  // the ticks leave it so
    QCOMPARE(menu_->mean_box()->text(), QStringLiteral("    0.0000"));
    // A click adds a point again, which shows that the chain is no longer fixed.
    click({300, 400});
    QCOMPARE(state().chain().points().size(), 4u);
}

void ChainEditingTest::shortcutsWorkOnlyOnTheWorkspace()
{
    click({100, 100});
    click({200, 150});
    app_->show_frame(QStringLiteral("StartPage"));
    // On the title page the key must do nothing. The same key after the return removes a point,
    // which shows there was a step to undo and that only the page held it back.
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(state().chain().points().size(), 2u);
    app_->show_frame(QStringLiteral("MenuPage"));
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(state().chain().points().size(), 1u);
}

void ChainEditingTest::contextMenuOnTheRightColumnAndTheHistogram()
{
    const QStringList russian{QStringLiteral("Копировать результаты"), QStringLiteral("Сохранить результаты…"),
                              QStringLiteral("Сохранить изображение…"), QStringLiteral("Задать масштаб…")};
    const QStringList english{QStringLiteral("Copy results"), QStringLiteral("Save results…"),
                              QStringLiteral("Save picture…"), QStringLiteral("Set scale…")};
    const QStringList keys{QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+S"), QStringLiteral("Ctrl+Shift+S"),
                           QStringLiteral("Ctrl+L")};
    QPushButton* start = menu_->start_button();
    // The menu has to be the same wherever in the column it is asked for, even on a button, which
    // has no menu of its own in this list.
    for (QWidget* widget : {menu_->right_column(), static_cast<QWidget*>(menu_->chart()),
                            static_cast<QWidget*>(start)}) {
        // A new one for each widget, as an answerer stops after its first menu.
        MenuAnswerer answer;
        ask_context_menu(widget);
        QTRY_VERIFY2(answer.seen, qPrintable(widget->objectName()));
        QCOMPARE(answer.texts, russian);
        QCOMPARE(answer.shortcuts, keys);
        QCOMPARE(answer.shortcuts_shown, (QList<bool>{true, true, true, true}));
    }
    switch_to_english();
    MenuAnswerer answer;
    ask_context_menu(menu_->chart());
    QTRY_VERIFY(answer.seen);
    QCOMPARE(answer.texts, english);

    // Choosing an item does what it says.
    click({100, 100});
    click({130, 140});
    // Emptied first, so that the text found below can only come from the menu's item.
    QGuiApplication::clipboard()->clear();
    // The name is matched against the item's text, so it has to be in the language now shown.
    MenuAnswerer copy(QStringLiteral("Copy results"));
    ask_context_menu(menu_->right_column());
    QTRY_VERIFY(copy.seen);
    QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Picture\t")));
}

void ChainEditingTest::copyPutsTheTableOnTheClipboard()
{
    // The steps are chosen for round lengths: (30, 40) gives 50 and (60, 80) gives 100.
    click({100, 100});
    click({130, 140});
    click({190, 220});
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The text ends with a line break, so the split leaves an empty last entry.
    const QStringList before = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(before.mid(0, 2), QStringList({QStringLiteral("Изображение\tpics/flower.jpg"),
                                            QStringLiteral("Число точек\t3")}));
    // The steps in the photograph's pixels are there before Start too.
    QVERIFY2(QRegularExpression(QStringLiteral("^Средний шаг на снимке \\(пикс.\\)\t\\d+\\.\\d{4}$"))
                 .match(before.at(2)).hasMatch(), qPrintable(before.at(2)));
    // Only the form is checked here, a number with four decimals, because its size depends on how
    // far the photograph is scaled to fit the canvas.
    QVERIFY2(QRegularExpression(QStringLiteral("^Разброс шагов на снимке \\(пикс.\\)\t\\d+\\.\\d{4}$"))
                 .match(before.at(3)).hasMatch(), qPrintable(before.at(3)));
    // After the four rows about the picture come a blank row, the column titles and one row per
    // segment. There is no third column until the chain has been straightened.
    QCOMPARE(before.mid(4), QStringList({QString(), QStringLiteral("Отрезок\tДлина на холсте (пикс.)"),
                                         QStringLiteral("1\t50.0000"), QStringLiteral("2\t100.0000"), QString()}));
    straighten();
    // Waited for separately, because straighten() does not look at the reading and the copied
    // table includes it.
    QTRY_VERIFY(menu_->reading_scale()->has_reading());
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_C));
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    // The three values are put in at row 2, which moves the photograph's mean step from row 2 to
    // row 5. They are trimmed because the boxes pad their text with spaces.
    QCOMPARE(lines.at(2), QStringLiteral("Дисперсия\t") + menu_->variance_box()->text().trimmed());
    QCOMPARE(lines.at(3), QStringLiteral("Среднее\t") + menu_->mean_box()->text().trimmed());
    QCOMPARE(lines.at(4), QStringLiteral("Коэф-т периодичности\t") + menu_->coef_box()->text().trimmed());
    QCOMPARE(lines.at(5).section(QLatin1Char('\t'), 0, 0), QStringLiteral("Средний шаг на снимке (пикс.)"));
    QCOMPARE(lines.at(5), before.at(2));  // straightening leaves the photograph's steps as they were
    // The reading after the values: two segments are too few for an
    // interval and for a test; the chance band is a figure; the reading is
    // the sentence on the scale.
    QCOMPARE(lines.at(7), QStringLiteral("95-процентный интервал коэффициента\t—"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Случайное расположение, центральные 95 %\t"
                                               "\\[-?\\d+\\.\\d{4}, -?\\d+\\.\\d{4}\\]$"))
                 .match(lines.at(8))
                 .hasMatch(),
             qPrintable(lines.at(8)));
    QCOMPARE(lines.at(9), QStringLiteral("p-значение (гипотеза случайного расположения, двусторонний тест)\t—"));
    QCOMPARE(lines.at(10), QStringLiteral("Вывод\t") + menu_->reading_scale()->sentence());
    // The row before compares with the widget; this one fixes the words, so the two cannot be
    // wrong together.
    QCOMPARE(lines.at(10), QStringLiteral("Вывод\tСлишком мало отрезков для вывода"));
    QCOMPARE(lines.at(11), QString());
    QCOMPARE(lines.at(12), QStringLiteral("Отрезок\tДлина на холсте (пикс.)\tДлина после масштабирования"));
    // The first two columns keep the length as clicked even though the canvas now shows the
    // straightened chain.
    QCOMPARE(lines.at(13).section(QLatin1Char('\t'), 0, 1), QStringLiteral("1\t50.0000"));
    // Two whole-number lengths adding up to 0.8 of the canvas width, each rounded.
    const int sum = lines.at(13).section(QLatin1Char('\t'), 2).toInt() + lines.at(14).section(QLatin1Char('\t'), 2).toInt();
    // Rounding shifts a length by at most 0.5, so two of them by at most 1. On a canvas 390 wide
    // the sum would have to lie between 311 and 313.
    QVERIFY2(std::abs(sum - 0.8 * canvas()->width()) <= 1.0, qPrintable(QString::number(sum)));

    // In English, with headers and the reading in English too.
    switch_to_english();
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_C));
    const QStringList english = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(english.at(7), QStringLiteral("95 % interval of the coefficient\t—"));
    // Only what follows the tab is compared: the language changes the titles and must leave the
    // figures alone.
    QCOMPARE(english.at(8).section(QLatin1Char('\t'), 1), lines.at(8).section(QLatin1Char('\t'), 1));
    QCOMPARE(english.at(9).section(QLatin1Char('\t'), 1), lines.at(9).section(QLatin1Char('\t'), 1));
    QCOMPARE(english.at(10), QStringLiteral("Reading\tToo few segments to judge"));
}

void ChainEditingTest::saveResultsWritesTheCsvChosenInTheDialog()
{
    click({100, 100});
    click({130, 140});
    straighten();
    // The file carries the reading, so saving has to wait until there is one.
    QTRY_VERIFY(state().results().reading());
    // Named without its ending: the dialog adds ".csv".
    const QString chosen = scratch_.filePath(QStringLiteral("результаты"));
    SaveDialogAnswerer answer(chosen);
    // The dialog is answered during this call, which is why the title and the file can be checked
    // straight after it without waiting.
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(answer.title, QStringLiteral("Сохранить результаты"));
    const QByteArray written = file_bytes(chosen + QStringLiteral(".csv"));
    // Ties the file byte for byte to the text made from the workspace; `false` asks for the
    // Russian one.
    QCOMPARE(written, QByteArray::fromStdString(results_csv(chain_results(menu_->workspace()), false)));
    QVERIFY(written.startsWith("\xEF\xBB\xBF\xD0\x98"));  // the mark, then "И" of "Изображение"
    // Skips the three bytes of the mark, which would otherwise stick to the first title.
    const QStringList rows = QString::fromUtf8(written.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), 4);  // the header, two points, and the empty end
    // The two titles that contain a comma are put in quotes, or they would be split into two
    // columns.
    QVERIFY2(rows[0].endsWith(QStringLiteral(",Дисперсия,Среднее,Коэф-т периодичности,"
                                             "95-процентный интервал коэффициента,"
                                             "\"Случайное расположение, центральные 95 %\","
                                             "\"p-значение (гипотеза случайного расположения, двусторонний тест)\",Вывод,"
                                             "Средний шаг на снимке (пикс.),Разброс шагов на снимке (пикс.),"
                                             "Масштаб (пикс. снимка на единицу),Единица длины,"
                                             "Средний шаг на снимке (в единицах),Разброс шагов на снимке (в единицах),"
                                             "Ученик")),
             qPrintable(rows[0]));
    // The values as the boxes show them, then the reading: one segment.
    const QString values = QStringLiteral(",%1,%2,%3,—,")
                               .arg(menu_->variance_box()->text().trimmed(), menu_->mean_box()->text().trimmed(),
                                    menu_->coef_box()->text().trimmed());
    // There is a row per point, and the values of the whole chain are repeated on both. The dash
    // stands where one segment gives no interval.
    for (int row : {1, 2}) {
        QVERIFY2(rows[row].contains(values), qPrintable(rows[row]));
        QVERIFY2(rows[row].contains(QStringLiteral(",Слишком мало отрезков для вывода,")), qPrintable(rows[row]));
    }
    QVERIFY(!visible_top_level<QMessageBox>());

    // A cancelled dialog writes nothing.
    SaveDialogAnswerer cancel{QString()};
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Still just the CSV from above. The count relies on the order of the tests: those before this
    // one leave the shared folder empty, and the next one adds a PNG to it.
    QCOMPARE(QDir(scratch_.path()).entryList(QDir::Files).size(), 1);
}

void ChainEditingTest::savePictureWritesTheCanvasAndTheHistogram()
{
    click({100, 300});
    click({250, 320});
    click({350, 280});
    straighten();
    const QString chosen = scratch_.filePath(QStringLiteral("chain.png"));
    SaveDialogAnswerer answer(chosen);
    press_keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(answer.title, QStringLiteral("Сохранить изображение"));
    QImage saved;
    QVERIFY(saved.load(chosen, "PNG"));
    const QImage view = canvas()->snapshot();
    // Canvas, histogram and caption are stacked, so the widest of the first two gives the width
    // and the heights add up.
    QCOMPARE(saved.width(), std::max(view.width(), menu_->chart()->width()));
    const QStringList caption = menu_->findChild<EditActions*>()->picture_caption_lines();
    QCOMPARE(saved.height(), view.height() + menu_->chart()->height() + caption_height(caption));
    // QImage compares the format as well as the pixels, so both sides are brought to one format
    // first.
    QCOMPARE(saved.copy(0, 0, view.width(), view.height()).convertToFormat(QImage::Format_RGB32),
             view.convertToFormat(QImage::Format_RGB32));
    // The band with the straightened chain on it, and the histogram's bars below.
    const int middle = view.height() / 2;
    // The straightened chain takes 0.8 of the canvas width, and a tenth of the width from the left
    // at half height falls on it.
    QCOMPARE(saved.pixelColor(static_cast<int>(0.1 * view.width()), middle), QColor(0x94, 0x00, 0xD4));
    // Drawn again at the size the widget has, to be matched with the part of the file just below
    // the canvas.
    const QImage chart = menu_->chart()->toPixmap(menu_->chart()->width(), menu_->chart()->height(), 1.0).toImage();
    QCOMPARE(saved.copy(0, view.height(), chart.width(), chart.height()).convertToFormat(QImage::Format_RGB32),
             chart.convertToFormat(QImage::Format_RGB32));
    // Under the histogram the picture says what it shows: its name and
    // count, the values as the boxes show them, the reading.
    QCOMPARE(caption.size(), 4);
    QVERIFY2(caption[0].startsWith(QStringLiteral("pics/flower.jpg · ")) && caption[0].endsWith(QStringLiteral(" · точек: 3")),
             qPrintable(caption[0]));
    // The caption writes decimals with a comma where the box has a point: 0.1234 there is 0,1234
    // here.
    QVERIFY2(caption[1].contains(QString(menu_->coef_box()->text().trimmed()).replace(QLatin1Char('.'), QLatin1Char(','))),
             qPrintable(caption[1]));
    QVERIFY2(caption[2].contains(QStringLiteral(": P = ")), qPrintable(caption[2]));
    QVERIFY2(caption[3].startsWith(QStringLiteral("Средний шаг на снимке: ")), qPrintable(caption[3]));
    const int text_top = view.height() + chart.height();
    int dark_rows = 0;
    // Counts the rows below the histogram with at least one dark pixel in their left half; the
    // break keeps a row from counting twice. With four caption lines more than 32 such rows are
    // needed, which blank space or a single line of text would hardly give.
    for (int y = text_top; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width() / 2; ++x) {
            if (qGray(saved.pixel(x, y)) < 100) {
                ++dark_rows;
                break;
            }
        }
    }
    QVERIFY2(dark_rows > caption.size() * 8, qPrintable(QString::number(dark_rows)));
}

// QtTest pairs this with the test by name and runs it once per row. `kind` picks the obstacle to
// set up, and `reason` is a part of the message expected, in the language the row asks for.
void ChainEditingTest::failingSaveChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder's name") << "folder" << false << QStringLiteral("это папка, а не файл");
    QTest::newRow("no such folder") << "missing" << true << QStringLiteral("there is no folder");
    QTest::newRow("a folder nothing can be written in") << "unwritable" << false
                                                        << QStringLiteral("в этой папке нельзя создать файл");
    QTest::newRow("a full disk") << "full" << true << QStringLiteral("the disk may be full");
    QTest::newRow("a full disk, picture") << "full picture" << false << QStringLiteral("на диске нет места");
}

void ChainEditingTest::failingSaveChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, english);
    QFETCH(QString, reason);
    if (english)
        switch_to_english();
    click({100, 100});
    click({130, 140});
    // What the chain and its history were, to be compared once the save has failed.
    const std::vector<PointF> points = state().chain().points();
    const std::size_t steps = menu_->workspace().history().undo_depth();

    QTemporaryDir folder;
    QString path;
    const QByteArray old_content("an earlier file\n");
    if (kind == QStringLiteral("folder")) {
        path = folder.filePath(QStringLiteral("a folder.csv"));
        // A folder takes the very name the file is to have.
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QStringLiteral("missing")) {
        path = folder.filePath(QStringLiteral("no such folder/results.csv"));
    } else if (kind == QStringLiteral("unwritable")) {
        path = QStringLiteral("/proc/vantrel-results.csv");  // no file can be made there, even by root
    } else {
        // The two kinds beginning with "full" start from an existing file, to see whether a failed
        // save spoils it.
        path = folder.filePath(kind + QStringLiteral(".out"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, so its content is on the disk before the
        // size limit applies.
        file.write(old_content);
    }

    // Called with a path and no dialog, so the name reaches the saving code as it stands.
    EditActions& actions = *menu_->edit_actions();
    StderrCapture err;
    bool saved = true;
    if (kind.startsWith(QStringLiteral("full"))) {
        // Files may grow to 8 bytes: the write fails as on a full disk.
        rlimit before{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write returns an error that the program can report.
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = before;
        // Only the soft limit is lowered. The hard one stays, so the old value can be put back
        // without special rights.
        tight.rlim_cur = 8;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &tight) == 0);
        // The outcome is kept and checked further down: a check failing here would leave the
        // function with the limit still in force for the tests that follow.
        saved = kind == QStringLiteral("full") ? actions.save_results_to(path) : actions.save_picture_to(path);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, old_handler);
    } else {
        saved = actions.save_results_to(path);
    }
    // Ends the capture as well, so stderr is back in place for the checks.
    const QString printed = err.text();
    QVERIFY(!saved);

    // The box is there although the save has already returned, so it is shown without holding up
    // the caller.
    auto* box = visible_top_level<QMessageBox>();
    QVERIFY(box);
    // The user sees the path with the system's separators, while the line on stderr has it as it
    // was passed.
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
    QVERIFY2(box->text().contains(reason), qPrintable(box->text()));
    QVERIFY(box->text().startsWith(english ? QStringLiteral("Could not save the file ")
                                           : QStringLiteral("Не удалось сохранить файл ")));
    QVERIFY2(printed.contains(QStringLiteral("vantrel: ")) && printed.contains(path), qPrintable(printed));
    box->close();

    if (kind.startsWith(QStringLiteral("full"))) {
        // The earlier file must survive whole, not cut down to the 8 bytes that could still be
        // written.
        QCOMPARE(file_bytes(path), old_content);
        // Hidden files are listed too, since a temporary file left behind could be one.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftovers
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
    QCOMPARE(state().chain().points(), points);
    // A failed save must not add a step that undo would then have to go through.
    QCOMPARE(menu_->workspace().history().undo_depth(), steps);
}

void ChainEditingTest::uploadShortcutOpensTheUploadDialog()
{
    click({100, 100});
    click({200, 150});
    {
        SaveDialogAnswerer cancel{QString()};
        press_keys(QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(cancel.title, QStringLiteral("Добавить фото"));
    }
    // Opening the dialog and cancelling it leaves the chain alone; it is the choice of a file that
    // clears it.
    QCOMPARE(state().chain().points().size(), 2u);
    // The offscreen platform gives the focus back to no window by itself.
    app_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app_.get()));
    const std::size_t entries = state().catalogue().img_names().size();

    // A file chosen joins the catalogue and is shown on a new chain, as
    // with the button.
    const QString path = scratch_.filePath(QStringLiteral("shortcut upload.png"));
    QVERIFY(QImage(40, 30, QImage::Format_RGB32).save(path, "PNG"));
    SaveDialogAnswerer answer(path);
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(answer.title, QStringLiteral("Добавить фото"));
    // The picture may be shown some time after the dialog closes. Until one is there its name is
    // absent, and value_or turns that into a text that does not match.
    QTRY_COMPARE(state().picture().img_name().value_or(std::string()), path.toStdString());
    QCOMPARE(state().catalogue().img_names().size(), entries + 1);
    QCOMPARE(state().catalogue().img_names().back(), path.toStdString());
    QVERIFY(state().chain().points().empty());
    QVERIFY(!visible_top_level<QMessageBox>());
}

// Ctrl+L, a line dragged over the canvas, its length typed in centimetres:
// the photograph's scale, which the copied results carry.
void ChainEditingTest::setScaleAsksTheLinesLengthAndUnit()
{
    click({100, 300});
    click({300, 320});
    const std::size_t points = state().chain().points().size();
    press_keys(QKeySequence(Qt::CTRL | Qt::Key_L));
    // The shortcut changes nothing by itself: the next drag is taken as the line to measure and
    // not as an edit of the chain.
    QVERIFY(state().scale_line().waiting());
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    // Set up before the drag, because the dialog is answered from a timer that also runs in the
    // dialog's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QStringLiteral("scale_dialog"))
            return;
        // Stopped before the dialog is accepted, so it is filled in once.
        poll.stop();
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("known_length"))->setValue(4.0);
        auto* unit = dialog->findChild<QComboBox*>(QStringLiteral("length_unit"));
        unit->setCurrentIndex(1);  // centimetres
        answered = true;
        dialog->accept();
    });
    poll.start();
    // The canvas is a little under 400 wide in these tests, so the line ends beyond its right
    // edge. The check on the scale is accordingly that it is positive, not that it has a certain
    // value.
    drag(canvas(), {200, 400}, {{400, 400}}, {600, 400});
    QTRY_VERIFY(answered);
    const std::optional<PhotoScale> scale = state().photo_scale();
    QVERIFY(scale);
    QCOMPARE(int(scale->unit), int(LengthUnit::cm));
    QVERIFY(scale->pixels_per_unit > 0.0);
    QCOMPARE(state().chain().points().size(), points);  // the line added no point
    // With a scale set, the results gain a row in the chosen unit, named in its title.
    const QString copied = QString::fromStdString(results_text(chain_results(menu_->workspace()), false));
    QVERIFY2(copied.contains(QStringLiteral("\nСредний шаг на снимке (см)\t")), qPrintable(copied));
}

QTEST_MAIN(ChainEditingTest)
#include "chain_editing_test.moc"
