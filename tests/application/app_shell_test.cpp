/*
 * Drives the whole program window the way a user would: builds a VantrelApp, presses title page
 * buttons, and checks which page is on top, what the workspace holds and what the captions say.
 * State is read back through app.frames, app.session() and the menu page's workspace. Whatever
 * depends on the event loop, such as ticks, layout and painting, is awaited with the QTRY macros,
 * while plain QCOMPARE and QVERIFY right after a click demand that the effect is immediate. Error
 * boxes are looked for among the top-level windows, so they must not outlive the test that raised
 * them.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "widgets/caption_table.h"
#include "application/first_paint.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/document_window.h"
#include "application/vantrel_app.h"
#include "widgets/author_page.h"
#include "widgets/start_page.h"
#include "widgets/canvas_view.h"
#include "widgets/menu_page.h"

using namespace vantrel;

namespace {

// Reads the texts from the live widgets in table order, so they can be compared directly with the
// table's own label lists.
QStringList texts_of(const CaptionTable& table)
{
    QStringList texts;
    for (QWidget* widget : table.objs())
        texts << widget_text(widget);
    return texts;
}

QMessageBox* open_error_box()
{
    return visible_top_level<QMessageBox>();
}

void close_error_boxes()
{
    // Closes one box per round and searches again, so several open boxes are all dealt with.
    while (QMessageBox* box = open_error_box())
        box->close();
}

}  // namespace

// Tests that need the program build their own VantrelApp on the stack, so points, language and the
// current page start afresh in each.
class AppShellTest : public QObject {
    Q_OBJECT

private slots:
    // The program opens its files by relative names such as pics/flower.jpg, so the folder has to
    // be set before the first VantrelApp is built.
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }
    // Qt Test calls this after each test, also after a failed one, whose remaining lines are
    // skipped. A box left open would otherwise be found by the next test.
    void cleanup() { close_error_boxes(); }

    void startsOnTheTitlePageWithEveryPageBuilt()
    {
        VantrelApp app;
        QCOMPARE(app.current_page(), app.frames.at(QStringLiteral("StartPage")));
        QCOMPARE(app.frames.size(), std::size_t(3));
        // The global table must hold the very same page objects as the window, not copies of them.
        for (const char* name : {"StartPage", "MenuPage", "AuthorPage"})
            QCOMPARE(gl_frames.at(QString::fromLatin1(name)), app.frames.at(QString::fromLatin1(name)));
        QCOMPARE(app.windowTitle(), QStringLiteral("Вантрель"));
        QVERIFY(app.windowState() & Qt::WindowMaximized);
        QCOMPARE(app.session().costil, 0);
        QCOMPARE(app.session().english, 0);

        auto* menu = menu_page(app);
        QCOMPARE(menu->ticks_run(), 1);  // the first tick ran during construction
        QCOMPARE(menu->variance_box()->text(), QStringLiteral("    0.0000"));
        QCOMPARE(menu->mean_box()->text(), QStringLiteral("    0.0000"));
        QCOMPARE(menu->coef_box()->text(), QStringLiteral("    0.0000"));
        QCOMPARE(menu->speed_slider()->value(), 750);
        QCOMPARE(menu->workspace().animation().smoothness(), 251);
        QCOMPARE(menu->name_label()->text(), QStringLiteral("pics/flower.jpg"));
        QCOMPARE(menu->workspace().catalogue().counter(), 1);

        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // Every page (or the scroll area holding it) fills the window's cell
        // underneath the one on top.
        QWidget* cell = app.frames.at(QStringLiteral("MenuPage"))->parentWidget();
        // Climbs from the page to the ancestor lying directly in the cell: the page itself for
        // MenuPage, a scroll area for a page wrapped in one. The loop relies on every page being
        // somewhere below the cell.
        for (const auto& [name, page] : app.frames) {
            QWidget* holder = page;
            while (holder->parentWidget() != cell)
                holder = holder->parentWidget();
            QCOMPARE(holder->size(), cell->size());
        }
    }

    void firstEntryCountsOnceAndTheTickRestsUnderTheTitlePage()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, {1200, 800}));
        auto* menu = menu_page(app);

        title_button(app, 2)->click();  // "Запуск"
        // costil goes from 0 to 1 within the click itself; the step to 2 comes later, from a tick,
        // and so has to be awaited.
        QCOMPARE(app.session().costil, 1);
        QCOMPARE(app.current_page(), menu);
        QTRY_COMPARE(app.session().costil, 2);
        // The default picture now covers the real canvas.
        const auto picture = menu->workspace().picture().img();
        QCOMPARE(picture->width, menu->canvas_view()->width());
        QCOMPARE(picture->height, menu->canvas_view()->height());

        menu->menu();
        QCOMPARE(app.current_page(), app.frames.at(QStringLiteral("StartPage")));
        // Under the title page nothing can change: the tick rests there, so
        // a program left on its title page uses no processor time.
        QTRY_VERIFY(!menu->workspace().has_pending_work());
        // The pause lets a tick that was already queued run out before the count is taken; the
        // next 100 ms must then add none.
        QTest::qWait(50);
        const int resting = menu->ticks_run();
        QTest::qWait(100);
        QCOMPARE(menu->ticks_run(), resting);
        title_button(app, 2)->click();
        // Entering again leaves the counter at 2, so the first-entry work is not repeated.
        QCOMPARE(app.session().costil, 2);
        // At least four more ticks are asked for, so that a single stray one does not pass for a
        // running timer.
        QTRY_VERIFY(menu->ticks_run() > resting + 3);  // and runs again in the workspace
    }

    void theWorkspacePictureIsStretchedWhenTheWorkspaceIsRaised()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, {1200, 800}));
        auto* menu = menu_page(app);
        const Workspace& state = menu->workspace();
        // Looks up picture and canvas afresh at every call, so the same check serves before and
        // after a resize. A missing picture counts as not fitting.
        const auto fits_canvas = [&] {
            return state.picture().img() && state.picture().img()->width == menu->canvas_view()->width() &&
                   state.picture().img()->height == menu->canvas_view()->height();
        };

        // Raised for the first time: the picture covers the canvas before the
        // first-entry tick has replaced it.
        title_button(app, 2)->click();  // "Запуск"
        QCOMPARE(app.session().costil, 1);
        // No events are processed between the click and this check, so the stretching must happen
        // inside the page switch.
        QVERIFY(fits_canvas());
        QTRY_COMPARE(app.session().costil, 2);
        QVERIFY(fits_canvas());

        // A resize under the title page waits for the workspace to come back.
        menu->menu();
        const QSize canvas_before = menu->canvas_view()->size();
        app.resize(900, 600);
        // The new layout has to reach the canvas first. Checked too early, the picture would still
        // match the old size and the next line would fail.
        QTRY_VERIFY(menu->canvas_view()->size() != canvas_before);
        QVERIFY(!fits_canvas());
        title_button(app, 2)->click();
        QVERIFY(fits_canvas());
    }

    void afterFirstPaintWaitsForThePaintAndRunsOnce()
    {
        QWidget window;
        auto* child = new QLabel(QStringLiteral("x"), &window);
        int calls = 0;
        after_first_paint(child, [&] { ++calls; });
        QTest::qWait(30);
        QCOMPARE(calls, 0);  // built but not shown: nothing painted yet
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(calls, 1);
        // repaint() paints at once, which gives the callback a second chance to run; the count
        // must stay at 1.
        child->repaint();
        QTest::qWait(30);
        QCOMPARE(calls, 1);
    }

    void switchesPagesWithoutRebuildingThem()
    {
        VantrelApp app;
        Page* authors = app.frames.at(QStringLiteral("AuthorPage"));
        title_button(app, 4)->click();  // "Авторы"
        QCOMPARE(app.current_page(), authors);
        // Only the page on top takes input; the title page's buttons underneath can't be reached.
        QVERIFY(authors->isEnabled());
        // Pages underneath are disabled, and click() on a disabled button does nothing. Tests
        // therefore have to bring a page to the top before pressing its buttons.
        QVERIFY(!app.frames.at(QStringLiteral("StartPage"))->isEnabled());
        QVERIFY(!app.frames.at(QStringLiteral("MenuPage"))->isEnabled());
        // Raising the page that is already on top must leave it there.
        app.show_frame(QStringLiteral("AuthorPage"));
        QCOMPARE(app.current_page(), authors);
        // The back button is the last entry of the authors page's caption table; moving it within
        // the table breaks this lookup.
        auto* back = qobject_cast<QPushButton*>(
            static_cast<AuthorPage*>(authors)->captions().objs().back());
        back->click();
        QCOMPARE(app.current_page(), app.frames.at(QStringLiteral("StartPage")));
        // The same pointer as before the switches shows that the page was kept, not built anew.
        QCOMPARE(app.frames.at(QStringLiteral("AuthorPage")), authors);

        const auto photos = authors->findChildren<QLabel*>(QStringLiteral("credit_photo"));
        QCOMPARE(photos.size(), 3);
        for (QLabel* photo : photos)
            QCOMPARE(photo->pixmap().size(), QSize(240, 315));
    }

    void languageToggleSwitchesEveryPageAndTwoPressesRestoreIt()
    {
        VantrelApp app;
        auto* start = static_cast<StartPage*>(app.frames.at(QStringLiteral("StartPage")));
        auto* menu = menu_page(app);
        auto* authors = static_cast<AuthorPage*>(app.frames.at(QStringLiteral("AuthorPage")));
        const std::vector<const CaptionTable*> tables{&start->captions(), &menu->captions(),
                                                      &authors->captions()};
        // The sizes are pinned because the comparisons below go table against table: two equally
        // shortened lists would still agree.
        QCOMPARE(start->captions().objs().size(), std::size_t(7));
        QCOMPARE(menu->captions().objs().size(), std::size_t(10));
        QCOMPARE(authors->captions().objs().size(), std::size_t(9));
        for (const CaptionTable* table : tables)
            QCOMPARE(texts_of(*table), table->ru_labels());
        QCOMPARE(title_button(app, 5)->text(), QStringLiteral("English"));

        title_button(app, 5)->click();
        QCOMPARE(app.session().english, 1);
        QCOMPARE(app.windowTitle(), QStringLiteral("Vantrel"));
        for (const CaptionTable* table : tables)
            QCOMPARE(texts_of(*table), table->eng_labels());
        // The button names the language it switches to, not the one in use.
        QCOMPARE(title_button(app, 5)->text(), QStringLiteral("Русский"));
        QCOMPARE(menu->start_button()->text(), QStringLiteral("Start"));

        // Texts set later follow the flag.
        menu->workspace().demo_start();
        menu->workspace().tick();
        QCOMPARE(menu->start_button()->text(), QStringLiteral("Restart"));
        menu->workspace().restart();
        QCOMPARE(menu->start_button()->text(), QStringLiteral("Start"));

        title_button(app, 5)->click();
        QCOMPARE(app.session().english, 0);
        QCOMPARE(app.windowTitle(), QStringLiteral("Вантрель"));
        for (const CaptionTable* table : tables)
            QCOMPARE(texts_of(*table), table->ru_labels());
    }

    void theoryHandsTheAbsolutePathToTheOpener()
    {
        VantrelApp app;
        auto* start = static_cast<StartPage*>(app.frames.at(QStringLiteral("StartPage")));
        QList<QUrl> opened;
        start->document_opener = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        title_button(app, 3)->click();  // "Теория"
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.front().isLocalFile());
        QCOMPARE(opened.front().toLocalFile(), QDir(QStringLiteral(VANTREL_DATA_DIR)).absoluteFilePath(QStringLiteral("theory.pdf")));
        QCOMPARE(open_error_box(), nullptr);

        // No viewer on the desktop: the program shows the document itself,
        // every page of it, and says nothing is wrong.
        start->document_opener = [](const QUrl&) { return false; };
        // The opener now refuses, yet open_file still returns true, because showing the document
        // in the program's own window counts as success.
        QVERIFY(start->open_file(QStringLiteral("theory.pdf")));
        QVERIFY(start->document_window());
        QTRY_VERIFY(start->document_window()->isVisible());
        QVERIFY(start->document_window()->page_count() > 0);
        QVERIFY(start->document_window()->windowTitle().contains(QStringLiteral("theory.pdf")));
        QCOMPARE(open_error_box(), nullptr);
        start->document_window()->close();

        // Neither a viewer nor the program can show a file that is no PDF:
        // a message naming it.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString broken = scratch.filePath(QStringLiteral("broken.pdf"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4 and then nothing a reader can use");
        }
        // The opener still refuses here, so the program's own reader is tried and fails as well.
        QVERIFY(!start->open_file(broken));
        QVERIFY(open_error_box());
        QVERIFY(open_error_box()->text().contains(QStringLiteral("broken.pdf")));
        // Closed by hand so that the box found further down can only come from the missing file.
        close_error_boxes();

        opened.clear();
        start->document_opener = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        QVERIFY(!start->open_file(QStringLiteral("no-such-theory.pdf")));
        // A file that does not exist is reported without the opener being asked, even though this
        // one would have accepted it.
        QVERIFY(opened.isEmpty());
        QVERIFY(open_error_box());
        QVERIFY(open_error_box()->text().contains(QStringLiteral("no-such-theory.pdf")));
        QCOMPARE(app.current_page(), app.frames.at(QStringLiteral("StartPage")));
    }

    void menuButtonResetsTheWorkspace()
    {
        VantrelApp app;
        auto* menu = menu_page(app);
        app.show_frame(QStringLiteral("MenuPage"));
        menu->workspace().add_point(10, 10);
        menu->workspace().add_point(50, 40);
        menu->workspace().start_animation();
        menu->workspace().tick();
        // Makes sure the animation is really running; without this the check after menu() could
        // pass on one that never started.
        QVERIFY(menu->workspace().animation().animation_state());
        menu->menu();
        QCOMPARE(app.current_page(), app.frames.at(QStringLiteral("StartPage")));
        QVERIFY(menu->workspace().chain().points().empty());
        QVERIFY(!menu->workspace().animation().animation_state());
        // Stopping the animation must also bring the button back to its first caption, here in
        // Russian, the language the program starts in.
        QCOMPARE(menu->start_button()->text(), QStringLiteral("Старт"));
    }

    void exitClosesTheWindowDuringAnAnimation()
    {
        VantrelApp app;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        auto* menu = menu_page(app);
        menu->workspace().add_point(10, 10);
        menu->workspace().add_point(50, 40);
        // The animation is left running on purpose: leaving must not depend on its being finished
        // or stopped first.
        menu->workspace().start_animation();
        title_button(app, 6)->click();  // "Выход"
        // Checked with no waiting, so the click itself has to hide the window.
        QVERIFY(!app.isVisible());
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The moc file is included below because the Q_OBJECT class lives in this source file.
QTEST_MAIN(AppShellTest)
#include "app_shell_test.moc"
