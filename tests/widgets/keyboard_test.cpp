// The program with the keyboard alone: the crosshair on the canvas places
// points as clicks do, every other action has its key, and Tab walks each
// page top to bottom without ever reaching a page underneath.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QLineEdit>
#include <QtTest>
#include <vector>

#include "widgets/author_page.h"
#include "widget_test_support.h"
#include "widgets/keyboard_canvas.h"

using namespace vantrel;

namespace {

// The tests use the result directly, which relies on the menu page's view being a KeyboardCanvas;
// for another kind of widget qobject_cast gives null.
KeyboardCanvas* canvas_of(MenuPage& menu)
{
    return qobject_cast<KeyboardCanvas*>(menu.canvas_view());
}

// The widgets Tab visits from `from`, one round.
std::vector<QWidget*> tab_round(QWidget* from)
{
    // Starts with `from` itself and ends with the last widget before the focus comes back to it,
    // so a ring of A, B and C gives {A, B, C}, without A again.
    std::vector<QWidget*> seen;
    from->setFocus(Qt::TabFocusReason);
    QWidget* window = from->window();
    // The limit ends the walk if Tab falls into a ring that no longer passes the first widget. The
    // result then has 100 entries and fails the comparison with the expected order.
    for (int i = 0; i < 100; ++i) {
        seen.push_back(QApplication::focusWidget());
        QTest::keyClick(window, Qt::Key_Tab);
        if (QApplication::focusWidget() == seen.front())
            break;
    }
    return seen;
}

}  // namespace

// Each test builds its own VantrelApp, so points, focus and page changes do not carry over to the
// next. References to the menu page and workspace belong to that app and are used only while it
// lives. The QTRY_ macros run the event loop until a check holds or time runs out; a plain
// QCOMPARE looks once.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. The working directory belongs to the whole process, so relative
    // paths opened in any of the tests resolve against the data directory.
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void arrowsMoveTheCrosshairAndEnterPlacesAPointThere()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        KeyboardCanvas* canvas = canvas_of(menu);
        // Entering with the keyboard's focus on the title page leaves it on the canvas.
        canvas->setFocus(Qt::TabFocusReason);
        QVERIFY(canvas->hasFocus());
        const int w = canvas->width(), h = canvas->height();
        QCOMPARE(canvas->crosshair(), (CanvasPixel{w / 2, h / 2}));

        QTest::keyClick(canvas, Qt::Key_Right);
        QTest::keyClick(canvas, Qt::Key_Right);
        QTest::keyClick(canvas, Qt::Key_Up);
        QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
        // An arrow moves one pixel, Shift with an arrow ten. From (400, 300) on an 800 x 600
        // canvas that makes (402, 299) and then (392, 309).
        const CanvasPixel first{w / 2 + 2 - 10, h / 2 - 1 + 10};
        QCOMPARE(canvas->crosshair(), first);

        QTest::keyClick(canvas, Qt::Key_Return);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(canvas, Qt::Key_Space);
        QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(canvas, Qt::Key_Enter, Qt::KeypadModifier);
        const Workspace& s = menu.workspace();
        const std::vector<PointF> placed{{double(first.x), double(first.y)},
                                         {double(first.x + 70), double(first.y)},
                                         {double(first.x + 70), double(first.y + 10)}};
        QCOMPARE(s.chain().points(), placed);

        // Exactly what clicks on the same pixels make, item for item.
        VantrelApp other;
        QVERIFY(enter_workspace(other));
        // The same pixel coordinates mean the same place only on canvases of equal size, so this
        // comes before the clicks.
        QCOMPARE(menu_page(other)->canvas_view()->size(), canvas->size());
        for (const PointF& at : placed)
            QTest::mouseClick(menu_page(other)->canvas_view(), Qt::LeftButton, {},
                              QPoint(int(at.x), int(at.y)));
        const Workspace& clicked = menu_page(other)->workspace();
        QCOMPARE(clicked.chain().points(), s.chain().points());
        QCOMPARE(clicked.chain().lengths(), s.chain().lengths());
        const auto& keyed_items = menu.workspace().canvas().items();
        const auto& clicked_items = menu_page(other)->workspace().canvas().items();
        // Checked before the loop, which watches the end of the keyed items alone and moves both
        // iterators together.
        QCOMPARE(keyed_items.size(), clicked_items.size());
        for (auto a = keyed_items.begin(), b = clicked_items.begin(); a != keyed_items.end(); ++a, ++b) {
            QCOMPARE(a->kind, b->kind);
            QCOMPARE(QRectF(QPointF(a->x1, a->y1), QPointF(a->x2, a->y2)),
                     QRectF(QPointF(b->x1, b->y1), QPointF(b->x2, b->y2)));
            QVERIFY(a->fill == b->fill && a->outline == b->outline);
        }
    }

    void heldOrModifiedEnterPlacesNothing()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        KeyboardCanvas* canvas = canvas_of(*menu_page(app));
        canvas->setFocus(Qt::TabFocusReason);
        // Press and release are sent apart so that the repeats arrive while the key is down, as
        // from a real keyboard.
        QTest::keyPress(canvas, Qt::Key_Return);
        // Auto-repeats of the held key.
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the event as an auto-repeat, which the canvas has to tell
            // apart from a new press.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(canvas, &repeat);
        }
        QTest::keyRelease(canvas, Qt::Key_Return);
        const Workspace& s = menu_page(app)->workspace();
        QCOMPARE(s.chain().points().size(), std::size_t(1));
        QTest::keyClick(canvas, Qt::Key_Space, Qt::AltModifier);
        QCOMPARE(s.chain().points().size(), std::size_t(1));
        // Ctrl+Enter is Start, not a point.
        QTest::keyClick(canvas, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(s.chain().points().size(), std::size_t(1));
        // Adding is locked once the run starts, so this shows that Ctrl+Enter reached Start and
        // was not simply ignored.
        QTRY_VERIFY(!s.allow_add());
    }

    void theCrosshairStopsAtTheEdgesAndFollowsAClick()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        KeyboardCanvas* canvas = canvas_of(*menu_page(app));
        canvas->setFocus(Qt::TabFocusReason);
        const int w = canvas->width(), h = canvas->height();
        // Half as many steps would reach the edge from the middle; the surplus keeps pushing
        // against it. At a width of 800 that is 82 presses, and the crosshair has to stop at 799,
        // the last pixel, though 400 plus tens would land on 800.
        for (int i = 0; i < w / 10 + 2; ++i)
            QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        for (int i = 0; i < h / 10 + 2; ++i)
            QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(canvas->crosshair(), (CanvasPixel{w - 1, 0}));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(40, 30));
        QCOMPARE(canvas->crosshair(), (CanvasPixel{40, 30}));
        QTest::keyClick(canvas, Qt::Key_Right);
        QCOMPARE(canvas->crosshair(), (CanvasPixel{41, 30}));
    }

    void theCrosshairIsPaintedButNeverPartOfThePicture()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        KeyboardCanvas* canvas = canvas_of(menu);
        menu.workspace().add_point(100, 100);
        // The point went to the workspace directly, not through the canvas widget, so the view is
        // brought up to date before the reference images are taken.
        canvas->sync();
        menu.speed_slider()->setFocus(Qt::TabFocusReason);
        QVERIFY(!canvas->hasFocus());
        const std::size_t items = menu.workspace().canvas().size();
        // The revision is compared as well as the count, which would stay the same if one item
        // replaced another.
        const std::uint64_t revision = menu.workspace().canvas().revision();
        const QImage unfocused = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage saved_before = canvas->snapshot();

        canvas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
        const CanvasPixel at = canvas->crosshair();
        QCOMPARE(menu.workspace().canvas().size(), items);
        QCOMPARE(menu.workspace().canvas().revision(), revision);
        QCOMPARE(canvas->snapshot(), saved_before);

        const QImage focused = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor yellow(0xff, 0xd4, 0x00);
        // Leaves room for blending where lines are painted: red above 215, green from 173 to 251
        // and blue below 60 count as yellow.
        const auto near_yellow = [&](const QImage& image, int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return std::abs(c.red() - yellow.red()) < 40 && std::abs(c.green() - yellow.green()) < 40 &&
                   c.blue() < 60;
        };
        // The focus frame along the edge and an arm of the crosshair.
        QVERIFY(near_yellow(focused, 1, canvas->height() / 2));
        QVERIFY(near_yellow(focused, at.x + 18, at.y));
        QVERIFY(!near_yellow(unfocused, 1, canvas->height() / 2));
        // What a saved picture is made from has neither.
        const QImage saved = canvas->snapshot();
        QVERIFY(!near_yellow(saved, 1, canvas->height() / 2));
        // At the arm's pixel the saved picture has to show what the canvas shows without focus,
        // whatever colour that is.
        QCOMPARE(saved.pixelColor(at.x + 18, at.y), unfocused.pixelColor(at.x + 18, at.y));
    }

    void aClickHidesTheCrosshairUntilAKeyIsUsed()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        KeyboardCanvas* canvas = canvas_of(*menu_page(app));
        // The page switch gave the canvas the focus; Tab shows the crosshair.
        menu_page(app)->speed_slider()->setFocus(Qt::TabFocusReason);
        canvas->setFocus(Qt::TabFocusReason);
        // True only when both the focus frame and the arm of the crosshair are painted. grab()
        // paints the widget afresh, so the answer reflects the state at the moment of the call.
        const auto shows_crosshair = [canvas] {
            const QImage image = canvas->grab().toImage();
            const CanvasPixel at = canvas->crosshair();
            for (const QPoint p : {QPoint(1, canvas->height() / 2), QPoint(at.x + 18, at.y)}) {
                const QColor c = image.pixelColor(p);
                if (std::abs(c.red() - 0xff) > 40 || std::abs(c.green() - 0xd4) > 40 || c.blue() > 60)
                    return false;
            }
            return true;
        };
        QVERIFY(shows_crosshair());

        // A click places its marker under the pointer; nothing covers it.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(canvas->hasFocus());
        // Read back after the click, because the crosshair moves to the clicked pixel even while
        // it is hidden.
        const CanvasPixel clicked = canvas->crosshair();
        QVERIFY(!shows_crosshair());
        // An arrow shows them again, one pixel on from the click.
        QTest::keyClick(canvas, Qt::Key_Right);
        QCOMPARE(canvas->crosshair(), (CanvasPixel{clicked.x + 1, clicked.y}));
        QVERIFY(shows_crosshair());
        // As does Tab coming back to the canvas after a click.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(300, 150));
        QVERIFY(!shows_crosshair());
        menu_page(app)->speed_slider()->setFocus(Qt::TabFocusReason);
        canvas->setFocus(Qt::TabFocusReason);
        QVERIFY(shows_crosshair());
    }

    void theCrosshairStaysOnItsFeatureWhenTheWindowChangesSize()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        KeyboardCanvas* canvas = canvas_of(menu);
        canvas->setFocus(Qt::TabFocusReason);
        // Ten pixels off its starting place, so that putting the crosshair back in the middle
        // would not pass for following the picture.
        QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
        // Taken before the resize: the feature's place in the picture can be worked out only with
        // the placement under which the crosshair was set.
        const PicturePlacement before = menu.workspace().placement();
        const CanvasPixel at = canvas->crosshair();
        const PointF feature = before.to_picture({double(at.x), double(at.y)});
        const QSize old_size = canvas->size();
        app.resize(900, 1000);
        QTRY_VERIFY(canvas->size() != old_size);
        const PointF now = menu.workspace().placement().to_canvas(feature);
        // The crosshair stands on whole pixels, so rounding can put it half a pixel off: 312.5
        // becomes 312 or 313. The 1e-9 allows for floating-point error at exactly that limit.
        QVERIFY(std::abs(canvas->crosshair().x - now.x) <= 0.5 + 1e-9);
        QVERIFY(std::abs(canvas->crosshair().y - now.y) <= 0.5 + 1e-9);
    }

    void everyActionHasItsKeyWhileItsPageIsOnTop()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, {1200, 800}));
        app.activateWindow();
        // Qt answers window shortcuts only in the active window, so without this wait the keys
        // below could go unheard.
        QVERIFY(QTest::qWaitForWindowActive(&app));
        MenuPage& menu = *menu_page(app);
        const Workspace& s = menu.workspace();
        auto* start = static_cast<StartPage*>(app.frames.at(QStringLiteral("StartPage")));
        int opened = 0;
        // Takes the place of opening the document, so F1 is counted and no viewer starts during
        // the test.
        start->document_opener = [&](const QUrl&) {
            ++opened;
            return true;
        };

        // Keys outlive changes of the buttons' texts: both languages once.
        title_button(app, 5)->click();
        title_button(app, 5)->click();

        // Underneath, the workspace's keys do nothing.
        const int counter = s.catalogue().counter();
        QTest::keyClick(&app, Qt::Key_PageDown);
        QTest::keyClick(&app, Qt::Key_Return, Qt::ControlModifier);
        // That nothing happens cannot be polled for, so the event loop gets a moment in which a
        // stray key could take effect.
        QTest::qWait(150);
        QCOMPARE(s.catalogue().counter(), counter);
        QCOMPARE(app.current_page(), start);

        // F1 everywhere.
        QTest::keyClick(&app, Qt::Key_F1);
        QCOMPARE(opened, 1);

        // Enter presses the focused button: "Запуск".
        title_button(app, 2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(app.current_page(), &menu);
        QTRY_COMPARE(app.session().costil, 2);
        QTest::keyClick(&app, Qt::Key_F1);
        QCOMPARE(opened, 2);

        QTest::keyClick(&app, Qt::Key_PageDown);
        // The catalogue wraps round: with five pictures, the one after number 4 is number 0.
        QTRY_COMPARE(s.catalogue().counter(), (counter + 1) % int(s.catalogue().img_names().size()));
        QTest::keyClick(&app, Qt::Key_PageUp);
        QTRY_COMPARE(s.catalogue().counter(), counter);
        // The picture is decoded off the GUI thread; once it is shown, the
        // chain below is drawn on it.
        QTRY_VERIFY(!menu.workspace().picture_pending());

        menu.workspace().add_point(100, 100);
        menu.workspace().add_point(300, 140);
        QTest::keyClick(&app, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(!s.allow_add());  // started
        QTRY_COMPARE(menu.start_button()->text(), QStringLiteral("Заново"));
        // The keypad's Enter has a different key code from Return and carries its own modifier, so
        // a binding for Ctrl+Return alone would not answer it.
        QTest::keyClick(&app, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QTRY_VERIFY(s.allow_add());  // and restarted
        QVERIFY(s.chain().points().empty());
        // Again, with the start button's text changed twice since.
        menu.workspace().add_point(100, 100);
        QTest::keyClick(&app, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(!s.allow_add());
        QTest::keyClick(&app, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(s.allow_add());

        // Escape leaves the workspace as its Menu button does: reset.
        menu.workspace().add_point(100, 100);
        QTest::keyClick(&app, Qt::Key_Escape);
        QTRY_COMPARE(app.current_page(), start);
        QVERIFY(s.chain().points().empty());

        // And the authors page.
        title_button(app, 4)->click();  // "Авторы"
        QCOMPARE(app.current_page(), app.frames.at(QStringLiteral("AuthorPage")));
        QTest::keyClick(&app, Qt::Key_Escape);
        QTRY_COMPARE(app.current_page(), start);
        // Escape on the title page goes nowhere.
        QTest::keyClick(&app, Qt::Key_Escape);
        QTest::qWait(150);
        QCOMPARE(app.current_page(), start);
    }

    void spaceAndTheArrowsWorkTheSliderAndButtons()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        menu.speed_slider()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu.speed_slider(), Qt::Key_Right);
        QTest::keyClick(menu.speed_slider(), Qt::Key_Right);
        QTest::keyClick(menu.speed_slider(), Qt::Key_Left);
        // Two steps right and one left leave the slider one above its starting value of 750.
        QCOMPARE(menu.speed_slider()->value(), 751);
        QCOMPARE(menu.workspace().animation().smoothness(), 250);

        menu.workspace().add_point(10, 10);
        auto* clear = caption_button(menu.captions(), QStringLiteral("Очистить"));
        clear->setFocus(Qt::TabFocusReason);
        // A button goes down with Space and acts when the key comes up; keyClick sends both.
        QTest::keyClick(clear, Qt::Key_Space);
        QVERIFY(menu.workspace().chain().points().empty());
    }

    void tabWalksEachPageTopToBottomAndNeverAPageUnderneath()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        const std::vector<QWidget*> round = tab_round(menu.canvas_view());
        // The list has no widget of the title or authors page: one turning up in the round would
        // make it longer and fail the comparison.
        const std::vector<QWidget*> expected{
            menu.canvas_view(),
            caption_button(menu.captions(), QStringLiteral("Меню")),
            menu.student_field(),
            menu.measurements_button(),
            menu.speed_slider(),
            menu.previous_button(),
            menu.next_button(),
            caption_button(menu.captions(), QStringLiteral("Добавить фото")),
            menu.start_button(),
            caption_button(menu.captions(), QStringLiteral("Очистить")),
            caption_button(menu.captions(), QStringLiteral("Демонстрация"))};
        QCOMPARE(round, expected);
        // The right column, top to bottom (the Menu and selector rows left to right).
        for (std::size_t i = 2; i < round.size(); ++i) {
            const QPoint a = round[i - 1]->mapTo(&app, QPoint(0, 0));
            const QPoint b = round[i]->mapTo(&app, QPoint(0, 0));
            QVERIFY2(b.y() > a.y() || (b.y() == a.y() && b.x() > a.x()),
                     qPrintable(QStringLiteral("step %1").arg(i)));
        }

        // The title page: its five buttons, top to bottom, nothing else.
        QTest::keyClick(&app, Qt::Key_Escape);
        QTRY_COMPARE(app.current_page(), app.frames.at(QStringLiteral("StartPage")));
        const std::vector<QWidget*> title = tab_round(title_button(app, 2));
        QCOMPARE(title.size(), std::size_t(5));
        for (int row = 2; row <= 6; ++row)
            QCOMPARE(title[std::size_t(row - 2)], title_button(app, row));

        // The authors page: its Menu button alone.
        title_button(app, 4)->click();
        auto* authors = static_cast<AuthorPage*>(app.frames.at(QStringLiteral("AuthorPage")));
        QWidget* back = authors->captions().objs().back();
        // With a single widget taking the focus, the first Tab comes straight back to it and the
        // round ends after one entry.
        const std::vector<QWidget*> only = tab_round(back);
        QCOMPARE(only, std::vector<QWidget*>{back});
    }

    void deleteRemovesThePointNearestTheCrosshair()
    {
        VantrelApp app;
        QVERIFY(enter_workspace(app));
        MenuPage& menu = *menu_page(app);
        KeyboardCanvas* canvas = canvas_of(menu);
        const Workspace& s = menu.workspace();
        canvas->setFocus(Qt::TabFocusReason);
        const CanvasPixel at = canvas->crosshair();
        // None under the crosshair; the middle one is nearest.
        menu.workspace().add_point(at.x - 200, at.y);
        // 30 across and 40 up is 50 pixels away; the others are 200 and about 200.2 away, so this
        // is the point to go.
        menu.workspace().add_point(at.x + 30, at.y - 40);
        menu.workspace().add_point(at.x + 200, at.y + 10);
        // A copy, not a reference, so that the full chain is still there to compare with after the
        // deletion and the undo.
        const std::vector<PointF> chain = s.chain().points();

        QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(s.chain().points(), (std::vector<PointF>{chain[0], chain[2]}));
        // point_obj() has to shrink along with points(), or the two lists fall out of step.
        QCOMPARE(s.chain().point_obj().size(), 2u);
        // A held key deletes one point, not one per repeat.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(canvas, &repeat);
        QCOMPARE(s.chain().points().size(), 2u);
        // The same edit as a right click: Ctrl+Z brings it back.
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(s.chain().points(), chain);

        // After Start the chain can't be edited: Delete leaves it.
        menu.speed_slider()->setValue(1000);
        menu.start_button()->click();
        // Delete is pressed only once adding is locked; sent sooner, it could still take a point
        // away.
        QTRY_VERIFY(!s.allow_add());
        QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(s.chain().points().size(), 3u);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included after it;
// without the include its meta-object would be missing at link time.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
