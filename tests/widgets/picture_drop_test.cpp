// Pictures from outside the program: files dragged from a file manager and
// dropped anywhere on the workspace (delivered through the window, as the
// platform delivers them, so the canvas under the pointer hands them to the
// page), and pictures named on the command line.

#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "widget_test_support.h"
#include "widgets/canvas_view.h"

using namespace vantrel;

namespace {

// Makes what a file manager would offer: one file URL for each path, in the given order. The paths
// are not checked, so missing files and folders can be offered too. The caller owns the data and
// keeps it alive through the drag.
std::unique_ptr<QMimeData> files_data(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// The defaults describe a refused drag: not entered, and no action taken.
struct DragOutcome {
    bool entered = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// A drag entering the window over `at` (a point of `over`), then dropped
// there if it was accepted.
DragOutcome drag_and_drop(QWidget* over, QPoint at, const QMimeData* data,
                          Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* window = over->window();
    // The events go to the native window, so the point is mapped from the widget's coordinates to
    // the window's.
    const QPointF in_window = QPointF(over->mapTo(window, at));
    QWindow* handle = window->windowHandle();
    DragOutcome outcome;
    QDragEnterEvent enter(in_window.toPoint(), possible, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(handle, &enter);
    // Only the answer to the enter event decides whether a drop follows; no move events are sent
    // between the two.
    outcome.entered = enter.isAccepted();
    if (!outcome.entered) {
        // A refused drag ends with a leave, as no drop will come to finish it.
        QDragLeaveEvent leave;
        QApplication::sendEvent(handle, &leave);
        return outcome;
    }
    QDropEvent drop(in_window, possible, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(handle, &drop);
    // The drop action is read only from an accepted event; otherwise the outcome is IgnoreAction,
    // whatever action the event still carries.
    outcome.action = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    return outcome;
}

// Writes a plain one-colour picture in the format its suffix names. Returns the path, or an empty
// string if saving failed.
QString write_picture(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 60));
    return image.save(path) ? path : QString();
}

// Writes a file of words under any name, a picture's suffix included. Returns an empty string if
// the file can't be opened.
QString write_text(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("these are words, not pixels\n");
    return path;
}

}  // namespace

class PictureDropTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void droppedFilesJoinTheCatalogueAndTheFirstIsShown();
    void droppedFilesThatCantBeShownChangeNothing();
    void onlyLocalFilesAreTaken();
    void aDropIsAlwaysACopy();
    void theCommandLinesFirstPictureOpensTheWorkspace();

private:
    void start(ProgramOptions options = {});
    CanvasView* canvas() const { return menu_->canvas_view(); }
    const Workspace& state() const { return menu_->workspace(); }
    void click(QPoint at) { QTest::mouseClick(canvas(), Qt::LeftButton, {}, at); }
    QString path(const QString& name) const { return scratch_.filePath(name); }

    // Replaced by start() and destroyed by cleanup(); menu_ comes from it and is valid only while
    // it lives.
    std::unique_ptr<VantrelApp> app_;
    MenuPage* menu_ = nullptr;
    QTemporaryDir scratch_;
};

void PictureDropTest::initTestCase()
{
    QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR)));
    QVERIFY(scratch_.isValid());
    QVERIFY(!write_picture(path(QStringLiteral("wide.png")), {60, 30}).isEmpty());
    // The space in the name has to survive the way into a URL and back to a path.
    QVERIFY(!write_picture(path(QStringLiteral("tall photo.jpg")), {30, 60}).isEmpty());
    // The files made here serve all the tests, and none of the tests changes them: two pictures
    // told apart by their sizes, 60 x 30 and 30 x 60, and one file with a picture's suffix that is
    // no picture.
    QVERIFY(!write_text(path(QStringLiteral("notes.jpg"))).isEmpty());
}

void PictureDropTest::start(ProgramOptions options)
{
    app_ = std::make_unique<VantrelApp>(std::move(options));
    QVERIFY(show_exposed(*app_, {1200, 800}));
    QVERIFY(QTest::qWaitForWindowActive(app_.get()));
    title_button(*app_, 2)->click();  // "Запуск"
    menu_ = menu_page(*app_);
    QVERIFY(wait_for_settled_workspace(*app_));
    // The tests click and drop at fixed points as far right as x = 200, which must lie on the
    // canvas.
    QVERIFY(canvas()->width() > 300);
}

void PictureDropTest::cleanup()
{
    if (auto* box = visible_top_level<QMessageBox>())
        box->close();
    app_.reset();
}

void PictureDropTest::droppedFilesJoinTheCatalogueAndTheFirstIsShown()
{
    start();
    // Two points are put on the chain first, so that finding it empty later proves that the drop
    // cleared it.
    click({100, 100});
    click({200, 150});
    // A copy, since the size before the drop is compared after the catalogue has grown.
    const std::vector<std::string> before = state().catalogue().img_names();
    // The file that can't be shown comes first, so "the first is shown" means the first that
    // decodes: wide.png, not notes.jpg.
    const auto data = files_data({path(QStringLiteral("notes.jpg")), path(QStringLiteral("wide.png")),
                                  path(QStringLiteral("tall photo.jpg"))});
    QVERIFY(drag_and_drop(canvas(), {150, 150}, data.get()).entered);

    QTRY_COMPARE(state().picture().img_name().value_or(std::string()), path(QStringLiteral("wide.png")).toStdString());
    // The source picture keeps the file's own 60 pixels, which tells it from the one fitted to the
    // canvas.
    QCOMPARE(state().picture().source_img()->width, 60);
    // Three files dropped and one refused leave two new names, in the order of the drop, so the
    // tall photo is last.
    QCOMPARE(state().catalogue().img_names().size(), before.size() + 2);
    QCOMPARE(state().catalogue().img_names().back(), path(QStringLiteral("tall photo.jpg")).toStdString());
    QVERIFY(state().chain().points().empty());  // a new chain, as after an upload
    auto* box = visible_top_level<QMessageBox>();
    QVERIFY(box);
    const QStringList lines = box->text().split(QLatin1Char('\n'));
    // One refused file gives one line; the two that joined the catalogue are not mentioned.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Не удалось открыть изображение: ") + path(QStringLiteral("notes.jpg"))),
             qPrintable(lines[0]));
}

void PictureDropTest::droppedFilesThatCantBeShownChangeNothing()
{
    start();
    click({100, 100});
    click({200, 150});
    // The state is copied before the drop: names, shown picture, source and points are each
    // compared with it at the end.
    const std::vector<std::string> names = state().catalogue().img_names();
    const std::optional<std::string> shown = state().picture().img_name();
    const PictureHandle source = state().picture().source_img();
    const std::vector<PointF> points = state().chain().points();
    const QString missing = path(QStringLiteral("gone.png"));
    // Three kinds of refusal in one drop: words under a picture's suffix, a path that does not
    // exist, and a folder.
    const auto data = files_data({path(QStringLiteral("notes.jpg")), missing, scratch_.path()});
    // Dropped on the right column rather than the canvas, as the whole workspace takes files. The
    // drag is accepted although none of them can be shown: the files are judged only after the
    // drop.
    QVERIFY(drag_and_drop(menu_->right_column(), {20, 20}, data.get()).entered);

    QTRY_VERIFY(visible_top_level<QMessageBox>());
    const QStringList lines = visible_top_level<QMessageBox>()->text().split(QLatin1Char('\n'));
    // One line for each refused file, in the order dropped: lines[1] is the missing file and
    // lines[2] the folder.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[1].startsWith(QStringLiteral("Не удалось открыть изображение: ") + missing), qPrintable(lines[1]));
    QVERIFY2(lines[2].contains(scratch_.path()), qPrintable(lines[2]));
    // No decoding may be left under way, or a picture could still replace the shown one after the
    // checks below.
    QVERIFY(!menu_->workspace().picture_pending());
    QCOMPARE(state().catalogue().img_names(), names);
    QCOMPARE(state().picture().img_name(), shown);
    QCOMPARE(state().picture().source_img(), source);
    QCOMPARE(state().chain().points(), points);
}

void PictureDropTest::onlyLocalFilesAreTaken()
{
    start();
    QMimeData text;
    // A path given as plain text is not a file URL, so the drag is refused at the window's edge.
    text.setText(QStringLiteral("/tmp/a.png"));
    QVERIFY(!drag_and_drop(canvas(), {150, 150}, &text).entered);
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/photo.jpg"))});
    QVERIFY(!drag_and_drop(canvas(), {150, 150}, &web).entered);

    // Among local files a web link is left out without a word.
    QMimeData mixed;
    // One local file is enough for the drag to be accepted, even when a web link comes before it.
    mixed.setUrls({QUrl(QStringLiteral("https://example.org/photo.jpg")),
                   QUrl::fromLocalFile(path(QStringLiteral("wide.png")))});
    QVERIFY(drag_and_drop(canvas(), {150, 150}, &mixed).entered);
    QTRY_COMPARE(state().picture().img_name().value_or(std::string()), path(QStringLiteral("wide.png")).toStdString());
    // Gives a late message time to appear; checked at once, its absence would prove little.
    QTest::qWait(50);
    QVERIFY(!visible_top_level<QMessageBox>());
}

void PictureDropTest::aDropIsAlwaysACopy()
{
    start();
    const auto data = files_data({path(QStringLiteral("wide.png"))});
    // Shift asks a file manager to move; the file must stay where it is.
    const DragOutcome outcome = drag_and_drop(canvas(), {150, 150}, data.get(),
                                              Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier);
    // Both copy and move are offered and Shift is held, yet the answer must be copy: a file
    // manager told "move" may delete its original.
    QCOMPARE(outcome.action, Qt::CopyAction);
    QTRY_COMPARE(state().picture().img_name().value_or(std::string()), path(QStringLiteral("wide.png")).toStdString());
}

void PictureDropTest::theCommandLinesFirstPictureOpensTheWorkspace()
{
    ProgramOptions options;
    // The first name can't be decoded, so the second opens the workspace and the third waits in
    // the catalogue.
    options.pictures = {path(QStringLiteral("notes.jpg")).toStdString(), path(QStringLiteral("tall photo.jpg")).toStdString(),
                        path(QStringLiteral("wide.png")).toStdString()};
    start(std::move(options));
    QTRY_COMPARE(state().picture().img_name().value_or(std::string()), path(QStringLiteral("tall photo.jpg")).toStdString());
    // A height of 60 marks the tall photo; wide.png is 30 high.
    QCOMPARE(state().picture().source_img()->height, 60);
    auto* box = visible_top_level<QMessageBox>();
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(QStringLiteral("Не удалось открыть изображение: ") + path(QStringLiteral("notes.jpg"))),
             qPrintable(box->text()));
    // With no line break there is a single refusal, for notes.jpg.
    QVERIFY(!box->text().contains(QLatin1Char('\n')));
    // ">" goes on to the next picture named.
    QPushButton* following = nullptr;
    // The button is found by its text, and the check below fails if no button carries it.
    for (auto* button : menu_->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral(">"))
            following = button;
    }
    QVERIFY(following);
    box->close();
    following->click();
    // From the tall photo one step leads to wide.png, so the named pictures stand next to each
    // other in the catalogue, in the order given.
    QTRY_COMPARE(state().picture().img_name().value_or(std::string()), path(QStringLiteral("wide.png")).toStdString());
}

QTEST_MAIN(PictureDropTest)
#include "picture_drop_test.moc"
