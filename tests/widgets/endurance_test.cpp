// A long, seeded random session against the real widgets of one window:
// clicks on the canvas (edges and corners included), on every button of
// every page, slider moves, window resizes down to a few pixels, page
// switches, language toggles, uploads of good and broken files through
// the real file dialog, and edits of the chain: right clicks and drags on
// markers (some drags cut short by a page switch or a resize), undo and
// redo from the keyboard, and the hurried moves that used to lose work:
// clicks right after Start, edits while a picture is being decoded, and
// demonstrations interrupted and asked for again. After every action the
// chain's bookkeeping must agree with itself, with the canvas display list
// and with the newest step of its history, the value boxes must never show
// "-nan", and every hundred actions the tick must still be running and an
// undo, a redo and an undo must give the same chain.
//
// Environment:
//   VANTREL_ENDURANCE_ACTIONS  number of actions (default 5000)
//   VANTREL_ENDURANCE_SEED     seed of the action sequence (default 20261215)

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "widgets/caption_table.h"
#include "widget_test_support.h"
#include "application/vantrel_app.h"
#include "widgets/author_page.h"
#include "widgets/start_page.h"
#include "widgets/canvas_view.h"
#include "widgets/menu_page.h"
#include "workspace/chain_style.h"

using namespace vantrel;

namespace {

int env_int(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end && *end == '\0' && value > 0) ? static_cast<int>(value) : fallback;
}

QMessageBox* open_message_box()
{
    return visible_top_level<QMessageBox>();
}

QFileDialog* open_file_dialog()
{
    return visible_top_level<QFileDialog>();
}

// Answers the next file dialog the workspace opens, from inside the
// dialog's own event loop: chooses the file given, or cancels.
class DialogAnswerer : public QObject {
public:
    DialogAnswerer()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::poll);
    }

    void arm(const QString& path)  // an empty path cancels
    {
        path_ = path;
        answered_ = false;
        polls_ = 0;
        timer_.start();
    }
    // Stops waiting; says whether a dialog was answered since arm().
    bool disarm()
    {
        timer_.stop();
        return answered_;
    }
    int stuck() const { return stuck_; }

private:
    void poll()
    {
        QFileDialog* dialog = open_file_dialog();
        if (!dialog)
            return;
        ++polls_;
        if (!path_.isEmpty() && polls_ < 20) {
            choose_in_file_dialog(*dialog, path_);  // the dialog's own checks run
        } else {
            if (!path_.isEmpty())
                ++stuck_;  // the dialog refused the file: give up on it
            dialog->reject();
        }
        if (!dialog->isVisible()) {
            answered_ = true;
            timer_.stop();
        }
    }

    QTimer timer_;
    QString path_;
    bool answered_ = false;
    int polls_ = 0;
    int stuck_ = 0;
};

}  // namespace

class EnduranceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomSessionKeepsTheChainConsistent();

private:
    QString check_invariants(VantrelApp& app, MenuPage& menu) const;
    template <typename Below, typename Chance>
    QString hurry(VantrelApp& app, MenuPage& menu, Below& below, Chance& chance);
    QString undo_redo_undo(VantrelApp& app, MenuPage& menu) const;
    template <typename Below, typename Chance>
    QString edit_the_chain(VantrelApp& app, MenuPage& menu, Below& below, Chance& chance);

    std::unique_ptr<QTemporaryDir> scratch_;
    QStringList good_uploads_;
    QStringList bad_uploads_;
};

void EnduranceTest::initTestCase()
{
    // Uploads add to the catalogue in memory only, but the program runs in a
    // copy of the data folder all the same so that nothing can touch the repository.
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
    namespace fs = std::filesystem;
    const fs::path root = scratch_->path().toStdString();
    fs::copy(VANTREL_DATA_DIR, root / "data", fs::copy_options::recursive);
    fs::create_directory(root / "uploads");
    const fs::path uploads = root / "uploads";

    fs::copy_file(root / "data/pics/tree_rings.jpg", uploads / "кольца с пробелом.jpg");
    fs::copy_file(root / "data/pics/river_stones.png", uploads / "stones.png");
    fs::copy_file(root / "data/pics/river_stones.png", uploads / "png_named.jpg");
    good_uploads_ << QString::fromStdString((uploads / "кольца с пробелом.jpg").string())
                  << QString::fromStdString((uploads / "stones.png").string())
                  << QString::fromStdString((uploads / "png_named.jpg").string());

    QFile flower(QString::fromStdString((root / "data/pics/flower.jpg").string()));
    QVERIFY(flower.open(QIODevice::ReadOnly));
    const QByteArray jpeg = flower.readAll();
    QVERIFY(jpeg.size() > 1000);
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = QString::fromStdString((uploads / name).string());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        bad_uploads_ << path;
    };
    write("empty.jpg", QByteArray());
    write("truncated.jpg", jpeg.left(jpeg.size() * 2 / 5));
    write("header_only.jpg", jpeg.left(64));
    write("text.jpg", QByteArray("this is a note, not a photograph\n"));

    QVERIFY(QDir::setCurrent(QString::fromStdString((root / "data").string())));
}

void EnduranceTest::cleanupTestCase()
{
    QDir::setCurrent(QDir::rootPath());
    scratch_.reset();
}

QString EnduranceTest::check_invariants(VantrelApp& app, MenuPage& menu) const
{
    const Workspace& s = menu.workspace();
    const CanvasModel& canvas = menu.workspace().canvas();
    const std::size_t n = s.chain().points().size();
    const std::size_t segments = n == 0 ? 0 : n - 1;
    if (s.chain().point_obj().size() != n || s.chain().ghost_point_obj().size() != n)
        return QStringLiteral("%1 points but %2 markers and %3 ghost markers")
            .arg(n).arg(s.chain().point_obj().size()).arg(s.chain().ghost_point_obj().size());
    if (s.chain().line_obj().size() != segments || s.chain().ghost_line_obj().size() != segments ||
        s.chain().lengths().size() != segments)
        return QStringLiteral("%1 points but %2 lines, %3 ghost lines, %4 lengths")
            .arg(n).arg(s.chain().line_obj().size()).arg(s.chain().ghost_line_obj().size()).arg(s.chain().lengths().size());
    if (s.chain().picture_points().size() != n)
        return QStringLiteral("%1 points but %2 on the picture").arg(n).arg(s.chain().picture_points().size());

    std::unordered_set<ItemId> seen;
    const auto check_ids = [&](const std::vector<ItemId>& ids, ItemKind kind, const char* what) {
        for (ItemId id : ids) {
            const CanvasItem* item = canvas.find(id);
            if (!item)
                return QStringLiteral("%1 id %2 is not on the canvas").arg(what).arg(id);
            if (item->kind != kind)
                return QStringLiteral("%1 id %2 is the wrong kind of item").arg(what).arg(id);
            if (!seen.insert(id).second)
                return QStringLiteral("%1 id %2 is listed twice").arg(what).arg(id);
        }
        return QString();
    };
    for (const QString& problem :
         {check_ids(s.chain().point_obj(), ItemKind::oval, "marker"),
          check_ids(s.chain().ghost_point_obj(), ItemKind::oval, "ghost marker"),
          check_ids(s.chain().line_obj(), ItemKind::line, "line"),
          check_ids(s.chain().ghost_line_obj(), ItemKind::line, "ghost line")}) {
        if (!problem.isEmpty())
            return problem;
    }

    // Nothing left behind on the display list: two markers per point, the
    // listed lines, at most the picture and the demonstration's cursor, at
    // most one band.
    if (canvas.count(ItemKind::oval) != 2 * n)
        return QStringLiteral("%1 ovals on the canvas for %2 points").arg(canvas.count(ItemKind::oval)).arg(n);
    if (canvas.count(ItemKind::line) != 2 * segments)
        return QStringLiteral("%1 lines on the canvas for %2 segments").arg(canvas.count(ItemKind::line)).arg(segments);
    if (canvas.count(ItemKind::picture) > 2)
        return QStringLiteral("%1 pictures on the canvas").arg(canvas.count(ItemKind::picture));
    if (canvas.count(ItemKind::rectangle) > 1)
        return QStringLiteral("%1 bands on the canvas").arg(canvas.count(ItemKind::rectangle));
    if (s.picture().img_obj() && !canvas.find(*s.picture().img_obj()))
        return QStringLiteral("the picture's id is not on the canvas");
    // The cursor's id is only meaningful while a run is moving it: a reset
    // in the middle of a run clears the canvas and the run with it.
    if (s.demonstration().demo_state() && s.demonstration().demo_point() && (!s.demonstration().demo_obj() || !canvas.find(*s.demonstration().demo_obj())))
        return QStringLiteral("a demonstration runs without its cursor on the canvas");
    if (s.animation().animation_state() && s.chain().points().empty())
        return QStringLiteral("an animation runs on an empty chain");
    // A demonstration under way places its own points only.
    if (s.demonstration().demo_point()) {
        for (std::size_t i = 0; i < n; ++i) {
            if (s.chain().point(i).own != kPurple)
                return QStringLiteral("point %1 of a demonstration's chain was clicked").arg(i);
        }
    }
    // The newest step of the history is the last change made to an editable chain.
    if (menu.workspace().can_edit() && s.history().can_undo()) {
        const ChainEdit& step = s.history().last_done();
        const auto same = [&](std::size_t index, const ChainPoint& point) {
            return index < n && s.chain().picture_points()[index] == point.picture;
        };
        switch (step.kind) {
        case EditKind::add:
        case EditKind::move:
            if (!same(step.index, step.after))
                return QStringLiteral("the newest step put a point at %1 that is not there").arg(step.index);
            break;
        case EditKind::remove:
            if (step.index > n)
                return QStringLiteral("the newest step took out point %1 of %2").arg(step.index).arg(n);
            break;
        case EditKind::clear:
        case EditKind::reset:
            if (n != 0)
                return QStringLiteral("%1 points after a reset, and no step since").arg(n);
            break;
        case EditKind::start:
            return QStringLiteral("a chain can be edited with its Start step undone");
        }
    }

    // Whatever the resizes, each ghost marker sits on its point's place on
    // the picture, and until Start so do the chain's own markers.
    const PicturePlacement placement = menu.workspace().placement();
    for (std::size_t i = 0; i < n; ++i) {
        const PointF at = placement.to_canvas(s.chain().picture_points()[i]);
        for (ItemId id : {s.chain().ghost_point_obj()[i], s.chain().points_fixed() ? s.chain().ghost_point_obj()[i] : s.chain().point_obj()[i]}) {
            const CanvasItem* marker = canvas.find(id);
            const double x = (marker->x1 + marker->x2) / 2, y = (marker->y1 + marker->y2) / 2;
            if (std::abs(x - at.x) > 1e-6 || std::abs(y - at.y) > 1e-6)
                return QStringLiteral("marker %1 at (%2, %3), its place on the picture at (%4, %5)")
                    .arg(i).arg(x).arg(y).arg(at.x).arg(at.y);
        }
        if (!s.chain().points_fixed() && (std::abs(s.chain().points()[i].x - at.x) > 1e-6 || std::abs(s.chain().points()[i].y - at.y) > 1e-6))
            return QStringLiteral("point %1 is not where its marker is").arg(i);
    }

    for (const QLabel* box : {menu.variance_box(), menu.mean_box(), menu.coef_box()}) {
        if (box->text().contains(QStringLiteral("-nan")))
            return QStringLiteral("a value box shows \"%1\"").arg(box->text());
    }
    if (!app.current_page())
        return QStringLiteral("no page is shown");
    // The busy cursor shows exactly while a picture is being decoded.
    const bool busy = QApplication::overrideCursor() &&
                      QApplication::overrideCursor()->shape() == Qt::BusyCursor;
    if (busy != menu.workspace().picture_pending())
        return busy ? QStringLiteral("the busy cursor shows with no picture being decoded")
                    : QStringLiteral("a picture is being decoded without the busy cursor");
    return QString();
}

namespace {

void send_mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// One edit: a right click or a drag on a marker (whichever point, or none
// when the chain is empty; the workspace decides whether it may be edited
// now), or undo or redo from the keyboard.
template <typename Below, typename Chance>
QString EnduranceTest::edit_the_chain(VantrelApp& app, MenuPage& menu, Below& below, Chance& chance)
{
    CanvasView* canvas = menu.canvas_view();
    const Workspace& s = menu.workspace();
    const auto marker = [&]() -> QPoint {
        if (s.chain().points().empty())
            return {below(canvas->width()), below(canvas->height())};
        const PointF p = s.chain().points()[static_cast<std::size_t>(below(static_cast<int>(s.chain().points().size())))];
        // Anywhere within the drawn radius, the rim included.
        return {static_cast<int>(std::lround(p.x)) + below(13) - 6, static_cast<int>(std::lround(p.y)) + below(13) - 6};
    };
    switch (below(6)) {
    case 0:
    case 1: {
        const std::size_t before = s.chain().points().size();
        QTest::mouseClick(canvas, Qt::RightButton, {}, marker());
        return s.chain().points().size() < before ? QStringLiteral("right click deleted a point")
                                        : QStringLiteral("right click on a marker, no edit");
    }
    case 2: {
        const std::vector<PointF> before = s.chain().points();
        // Pressed on a marker, dragged a little or far, out of the canvas at times.
        const QPoint from = marker();
        QPoint at = from;
        send_mouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = below(5); step >= 0; --step) {
            at += QPoint(below(81) - 40, below(81) - 40);
            if (chance(0.1))
                at = QPoint(below(canvas->width() + 200) - 100, below(canvas->height() + 200) - 100);
            send_mouse(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        }
        QString what = QStringLiteral("drag of a marker");
        if (chance(0.15)) {
            app.show_frame(QStringLiteral("StartPage"));  // the drag ends with the page
            app.show_frame(QStringLiteral("MenuPage"));
            what = QStringLiteral("drag cut short by a page switch");
        } else if (chance(0.1)) {
            app.resize(app.width() - 30 + below(61), app.height() - 30 + below(61));
            QTest::qWait(5);
            what = QStringLiteral("drag cut short by a resize");
        }
        send_mouse(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        if (s.chain().points().size() == before.size() && s.chain().points() != before && what == QStringLiteral("drag of a marker"))
            what = QStringLiteral("drag moved a point");
        return what;
    }
    case 3:
    case 4:
        QTest::keySequence(&app, QKeySequence(Qt::CTRL | Qt::Key_Z));
        return QStringLiteral("undo");
    default:
        QTest::keySequence(&app, chance(0.5) ? QKeySequence(Qt::CTRL | Qt::Key_Y)
                                             : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        return QStringLiteral("redo");
    }
}

// The moves of a hurried user that used to lose a student's work; the page
// must take each of them without losing the chain or its history.
template <typename Below, typename Chance>
QString EnduranceTest::hurry(VantrelApp& app, MenuPage& menu, Below& below, Chance& chance)
{
    CanvasView* canvas = menu.canvas_view();
    const Workspace& s = menu.workspace();
    const auto click_canvas = [&] {
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(below(canvas->width()), below(canvas->height())));
    };
    switch (below(3)) {
    case 0: {
        // Two clicks right after Start: they never join the chain.
        const bool starts = menu.start_button()->text() == QStringLiteral("Старт") ||
                            menu.start_button()->text() == QStringLiteral("Start");
        const std::size_t before = s.chain().points().size();
        QTest::mouseClick(menu.start_button(), Qt::LeftButton);
        click_canvas();
        click_canvas();
        if (starts && before > 0 && s.chain().points().size() != before)
            return QStringLiteral("FAIL: clicks right after Start joined the chain");
        return QStringLiteral("clicks right after Start");
    }
    case 1: {
        // A picture step, then at once a click, Start, Clear or an undo.
        QTest::mouseClick(chance(0.5) ? menu.next_button() : menu.previous_button(), Qt::LeftButton);
        switch (below(4)) {
        case 0: click_canvas(); break;
        case 1: QTest::mouseClick(menu.start_button(), Qt::LeftButton); break;
        case 2: QTest::mouseClick(caption_button(menu.captions(), QStringLiteral("Очистить")), Qt::LeftButton); break;
        default: QTest::keySequence(&app, QKeySequence(Qt::CTRL | Qt::Key_Z)); break;
        }
        return QStringLiteral("edit during a picture step");
    }
    default: {
        // A demonstration interrupted, a few clicks, and another one asked for.
        QPushButton* demo = caption_button(menu.captions(), QStringLiteral("Демонстрация"));
        QTest::mouseClick(demo, Qt::LeftButton);
        QTest::qWait(below(300));
        if (chance(0.5)) {
            QTest::mouseClick(caption_button(menu.captions(), QStringLiteral("Очистить")), Qt::LeftButton);
        } else {
            QTest::mouseClick(menu.start_button(), Qt::LeftButton);
        }
        for (int clicks = below(4); clicks > 0; --clicks)
            click_canvas();
        QTest::mouseClick(demo, Qt::LeftButton);
        QTest::qWait(below(200));
        return QStringLiteral("demonstration interrupted and asked for again");
    }
    }
}

// An undo, a redo and an undo give the same chain; the redo at the end
// leaves the history as it was.
QString EnduranceTest::undo_redo_undo(VantrelApp& app, MenuPage& menu) const
{
    Workspace& w = menu.workspace();
    // A redone Start straightens the chain again over many ticks.
    if (!w.can_edit() || !w.history().can_undo() || w.picture_pending() ||
        w.history().last_done().kind == EditKind::start)
        return QString();
    const auto undo = [&] { QTest::keySequence(&app, QKeySequence(Qt::CTRL | Qt::Key_Z)); };
    const auto redo = [&] { QTest::keySequence(&app, QKeySequence(Qt::CTRL | Qt::Key_Y)); };
    const std::vector<PointF> now = w.chain().points();
    undo();
    const std::vector<PointF> once = w.chain().points();
    redo();
    if (w.chain().points() != now)
        return QStringLiteral("redo did not give back the chain undo took");
    undo();
    if (w.chain().points() != once)
        return QStringLiteral("a second undo gave another chain than the first");
    redo();
    return QString();
}

void EnduranceTest::randomSessionKeepsTheChainConsistent()
{
    const int actions = env_int("VANTREL_ENDURANCE_ACTIONS", 5000);
    const int seed = env_int("VANTREL_ENDURANCE_SEED", 20261215);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const auto below = [&](int bound) {  // 0 .. bound - 1
        return std::uniform_int_distribution<int>(0, std::max(bound, 1) - 1)(random);
    };
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };

    VantrelApp app;
    QVERIFY(show_exposed(app, {1200, 800}));

    auto* start = static_cast<StartPage*>(app.frames.at(QStringLiteral("StartPage")));
    auto* menu = menu_page(app);
    auto* authors = static_cast<AuthorPage*>(app.frames.at(QStringLiteral("AuthorPage")));
    int documents_opened = 0;
    start->document_opener = [&](const QUrl& url) {
        ++documents_opened;
        return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
    };

    // Every button of every page, found through the pages; the caption
    // tables' buttons must be among them.
    const std::map<Page*, QList<QPushButton*>> buttons{
        {start, start->findChildren<QPushButton*>()},
        {menu, menu->findChildren<QPushButton*>()},
        {authors, authors->findChildren<QPushButton*>()},
    };
    QCOMPARE(buttons.at(start).size(), 5);
    QCOMPARE(buttons.at(menu).size(), 8);  // menu, measurements, <, >, upload, start, clear, demonstration
    QCOMPARE(buttons.at(authors).size(), 1);
    const std::pair<Page*, const CaptionTable*> tables[] = {
        {start, &start->captions()}, {menu, &menu->captions()}, {authors, &authors->captions()}};
    for (const auto& [page, table] : tables) {
        for (QWidget* widget : table->objs()) {
            if (auto* button = qobject_cast<QPushButton*>(widget))
                QVERIFY(buttons.at(page).contains(button));
        }
    }
    QPushButton* upload_button = caption_button(menu->captions(), QStringLiteral("Добавить фото"));
    QPushButton* exit_button = caption_button(start->captions(), QStringLiteral("Выход"));
    QVERIFY(upload_button);
    QVERIFY(exit_button);

    QPushButton* title_start = title_button(app, 2);
    QPushButton* title_authors = title_button(app, 4);
    QPushButton* title_language = title_button(app, 5);
    const auto back_button = [&](Page* page) {
        // The first caption of the workspace and the last of the authors
        // page are their way back to the title page.
        return qobject_cast<QPushButton*>(page == menu ? menu->captions().objs().front()
                                                       : authors->captions().objs().back());
    };
    QVERIFY(title_start && title_authors && title_language);
    QVERIFY(back_button(menu) && back_button(authors));

    DialogAnswerer answerer;
    QSlider* slider = menu->speed_slider();
    std::map<QString, int> counts;
    int boxes_closed = 0;
    int dialogs_answered = 0;
    int most_points = 0;
    int animations_seen = 0;
    int demonstrations_seen = 0;
    bool was_animating = false, was_demonstrating = false;

    const auto count = [&](const QString& what) { ++counts[what]; };

    for (int action = 0; action < actions; ++action) {
        Page* page = app.current_page();
        QString what;
        const int kind = below(118);

        if (kind < 30 && page == menu) {
            // The canvas: anywhere, its edges and corners often.
            CanvasView* canvas = menu->canvas_view();
            const int w = canvas->width(), h = canvas->height();
            const auto coordinate = [&](int size) {
                switch (below(5)) {
                case 0: return 0;
                case 1: return std::max(size - 1, 0);
                case 2: return size / 2;
                default: return below(size);
                }
            };
            const Qt::MouseButton button = chance(0.9) ? Qt::LeftButton : Qt::RightButton;
            QTest::mouseClick(canvas, button, Qt::NoModifier, QPoint(coordinate(w), coordinate(h)));
            what = button == Qt::LeftButton ? QStringLiteral("canvas click") : QStringLiteral("canvas right click");
        } else if (kind < 62) {
            // A button of the page on top, as a user can only reach those.
            const QList<QPushButton*>& on_page = buttons.at(page);
            QPushButton* button = on_page.at(below(static_cast<int>(on_page.size())));
            if (button == exit_button && chance(0.7))
                button = on_page.front();  // leaving is rarer than the rest
            if (button == upload_button) {
                const int pick = below(10);
                const bool good = pick < 5;
                const QString path = pick == 9 ? QString()
                                     : good    ? good_uploads_.at(below(static_cast<int>(good_uploads_.size())))
                                               : bad_uploads_.at(below(static_cast<int>(bad_uploads_.size())));
                answerer.arm(path);
                QTest::mouseClick(button, Qt::LeftButton);
                const bool answered = answerer.disarm();
                QVERIFY2(answered, "the upload button opened no file dialog");
                ++dialogs_answered;
                what = path.isEmpty() ? QStringLiteral("upload cancelled")
                       : good         ? QStringLiteral("upload good file")
                                      : QStringLiteral("upload bad file");
            } else {
                what = QStringLiteral("button ") + button->text();
                // With measurements no export has written, leaving asks first:
                // stay, or leave without them.
                const bool asked = button == exit_button && menu->workspace().measurements().unexported() > 0;
                const bool leave = chance(0.7);
                QTimer answer;
                answer.setInterval(5);
                connect(&answer, &QTimer::timeout, &answer, [&] {
                    auto* question = visible_top_level<QMessageBox>();
                    if (!question || question->objectName() != QStringLiteral("unexported_question"))
                        return;
                    answer.stop();
                    question->findChild<QPushButton*>(leave ? QStringLiteral("discard") : QStringLiteral("stay"))->click();
                });
                if (asked)
                    answer.start();
                QTest::mouseClick(button, Qt::LeftButton);
                answer.stop();
                if (button == exit_button && asked && !leave) {
                    QVERIFY(app.isVisible());
                    what = QStringLiteral("exit asked, stayed");
                } else if (button == exit_button) {
                    QVERIFY(!app.isVisible());
                    app.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&app));
                    what = asked ? QStringLiteral("exit asked, left and came back") : QStringLiteral("exit and come back");
                }
            }
        } else if (kind < 77 && page == menu) {
            // The speed slider, by keys or dragged to a value.
            switch (below(4)) {
            case 0:
                QTest::keyClick(slider, chance(0.5) ? Qt::Key_Right : Qt::Key_Left);
                what = QStringLiteral("slider step");
                break;
            case 1:
                QTest::keyClick(slider, chance(0.5) ? Qt::Key_PageUp : Qt::Key_PageDown);
                what = QStringLiteral("slider page");
                break;
            case 2:
                QTest::keyClick(slider, chance(0.5) ? Qt::Key_Home : Qt::Key_End);
                what = QStringLiteral("slider end");
                break;
            default:
                slider->setValue(slider->minimum() + below(slider->maximum() - slider->minimum() + 1));
                what = QStringLiteral("slider set");
                break;
            }
        } else if (kind < 87) {
            // Window sizes, from a few pixels to larger than the screen.
            switch (below(5)) {
            case 0: app.resize(1 + below(40), 1 + below(40)); break;
            case 1: app.resize(1 + below(400), 1 + below(300)); break;
            case 2: app.resize(600 + below(1400), 400 + below(1000)); break;
            case 3: app.resize(1 + below(2000), 1 + below(1400)); break;
            default:
                if (app.windowState() & Qt::WindowMaximized)
                    app.showNormal();
                else
                    app.showMaximized();
                break;
            }
            what = QStringLiteral("resize");
        } else if (kind < 92) {
            // To another page through the buttons that lead there.
            if (page == start)
                QTest::mouseClick(chance(0.7) ? title_start : title_authors, Qt::LeftButton);
            else
                QTest::mouseClick(back_button(page), Qt::LeftButton);
            what = QStringLiteral("page switch");
        } else if (kind < 95) {
            // The language toggle, on the title page.
            if (page != start)
                QTest::mouseClick(back_button(page), Qt::LeftButton);
            QTest::mouseClick(title_language, Qt::LeftButton);
            what = QStringLiteral("language toggle");
        } else if (kind >= 112 && page == menu) {
            what = hurry(app, *menu, below, chance);
            QVERIFY2(!what.startsWith(QStringLiteral("FAIL")),
                     qPrintable(QStringLiteral("action %1, seed %2: %3").arg(action).arg(seed).arg(what)));
        } else if (kind >= 100 && kind < 112 && page == menu) {
            what = edit_the_chain(app, *menu, below, chance);
        } else {
            // A pause: let the tick run a while.
            QTest::qWait(10 + below(100));
            what = QStringLiteral("pause");
        }
        count(what);

        QTest::qWait(below(16));
        while (QMessageBox* box = open_message_box()) {
            if (chance(0.5) && box->button(QMessageBox::Ok))
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            else
                box->close();
            ++boxes_closed;
        }

        const Workspace& s = menu->workspace();
        if (s.animation().animation_state() && !was_animating)
            ++animations_seen;
        if (s.demonstration().demo_state() && !was_demonstrating)
            ++demonstrations_seen;
        was_animating = s.animation().animation_state();
        was_demonstrating = s.demonstration().demo_state();
        most_points = std::max(most_points, static_cast<int>(s.chain().points().size()));

        const QString problem = check_invariants(app, *menu);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("after action %1 (%2), seed %3: %4")
                                                   .arg(action).arg(what).arg(seed).arg(problem)));

        if (action % 100 == 99) {
            if (app.current_page() == menu) {
                const QString round_trip = undo_redo_undo(app, *menu);
                QVERIFY2(round_trip.isEmpty(), qPrintable(QStringLiteral("after action %1 (%2), seed %3: %4")
                                                              .arg(action).arg(what).arg(seed).arg(round_trip)));
            }
            // The tick runs while the workspace is shown or has work left;
            // under another page with none, it rests.
            if (app.current_page() == menu || menu->workspace().has_pending_work()) {
                const int ticks = menu->ticks_run();
                QTRY_VERIFY2_WITH_TIMEOUT(menu->ticks_run() > ticks, qPrintable(QStringLiteral(
                                              "the tick stopped after action %1 (%2)").arg(action).arg(what)),
                                          10000);
            }
        }
    }

    qInfo("endurance: %d actions, seed %d, %d ticks run", actions, seed, menu->ticks_run());
    for (const auto& [what, times] : counts)
        qInfo("  %5d  %s", times, qPrintable(what));
    qInfo("  message boxes closed %d, file dialogs answered %d (refused %d), documents opened %d",
          boxes_closed, dialogs_answered, answerer.stuck(), documents_opened);
    qInfo("  animations seen %d, demonstrations seen %d, longest chain %d points",
          animations_seen, demonstrations_seen, most_points);
    QVERIFY(counts[QStringLiteral("canvas click")] > 0);
    QVERIFY(counts[QStringLiteral("right click deleted a point")] > 0);
    QVERIFY(counts[QStringLiteral("drag moved a point")] > 0);
    QVERIFY(counts[QStringLiteral("undo")] > 0 && counts[QStringLiteral("redo")] > 0);
    QVERIFY(counts[QStringLiteral("clicks right after Start")] > 0);
    QVERIFY(counts[QStringLiteral("edit during a picture step")] > 0);
    QVERIFY(counts[QStringLiteral("demonstration interrupted and asked for again")] > 0);
    QCOMPARE(answerer.stuck(), 0);
}

QTEST_MAIN(EnduranceTest)
#include "endurance_test.moc"
