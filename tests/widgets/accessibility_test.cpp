// What assistive technology is given: only the page on top, which is still
// built, sized and laid out underneath; names and descriptions in the
// interface's language; and a control column that shows whole on a short
// window.

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>

#include "widgets/histogram_chart.h"
#include "widgets/reading_scale.h"
#include "widgets/author_page.h"
#include "widget_test_support.h"
#include "widgets/control_column.h"
#include "widgets/keyboard_canvas.h"

using namespace vantrel;

namespace {

// A widget without an accessible interface yields a default state with no flag set, so it reads as
// not invisible.
QAccessible::State state_of(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->state() : QAccessible::State();
}

// A missing interface gives the same empty string as a missing text, so a check for a non-empty
// name catches both.
QString accessible(QWidget* widget, QAccessible::Text text)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString();
}

// Every widget of the page, the page included.
QList<QWidget*> all_of(QWidget* page)
{
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    return widgets;
}

// The button toggles between Russian and English, so two clicks bring the first language back.
void click_language(VantrelApp& app)
{
    title_button(app, 5)->click();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. Each test builds its own
// VantrelApp, so chains, sizes and the page on top do not carry over from one to the next.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, and if it fails none of them is run. Pictures are named by
    // relative paths such as pics/flower.jpg, so the data folder has to be the working directory
    // before the first VantrelApp is built.
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void onlyThePageOnTopIsThereForAssistiveTechnology()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, {1200, 800}));
        // StartPage comes twice: the second time checks that going back to a page covers the
        // others again, which the state after start-up alone would not show.
        for (const char* on_top : {"StartPage", "MenuPage", "AuthorPage", "StartPage"}) {
            app.show_frame(QString::fromLatin1(on_top));
            for (const auto& [name, page] : app.frames) {
                const bool shown = name == QString::fromLatin1(on_top);
                for (QWidget* widget : all_of(page)) {
                    // isVisibleTo asks whether the widget would show if its page did, so it also
                    // works for widgets of a covered page, where isVisible is false throughout.
                    if (widget != page && !widget->isVisibleTo(page))
                        continue;  // hidden on its own (a scroll bar not needed)
                    QVERIFY2(widget->isVisible() == shown, qPrintable(name));
                    // Qt's own visibility and the state given to a screen reader are checked
                    // apart, since the second is what assistive technology goes by.
                    QVERIFY2(state_of(widget).invisible != shown, qPrintable(name));
                }
            }
        }
    }

    void theWorkspaceUnderneathIsSizedAndLaidOutAsIfShown()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, {1200, 800}));
        MenuPage& menu = *menu_page(app);
        QWidget* cell = menu.parentWidget();
        // The page fills its parent cell even while another page is on top.
        QCOMPARE(menu.size(), cell->size());
        // The canvas takes its real size once a tick has drawn the histogram
        // for this page size (the histogram's width sets the column's), and
        // the workspace has been told it, all without the page being shown.
        CanvasView* canvas = menu.canvas_view();
        QTRY_VERIFY(canvas->width() > 300 && canvas->height() > 300);
        QTRY_COMPARE(menu.workspace().canvas().width(), canvas->width());
        QCOMPARE(menu.workspace().canvas().height(), canvas->height());
        QVERIFY(!menu.isVisible());

        // A resize underneath reaches the canvas, and once the histogram has
        // taken its new width (it sets the column's) the canvas is where it
        // will be when shown.
        app.resize(1000, 700);
        // The new sizes arrive through the event loop, so they are waited for: first the page,
        // then the canvas size the workspace was told.
        QTRY_COMPARE(menu.size(), cell->size());
        QTRY_COMPARE(menu.workspace().canvas().width(), canvas->width());
        QTest::qWait(100);  // ticks: the chart is redrawn for the new page size
        // This has to be the settled size, because it is compared with the canvas again once the
        // page is shown.
        const QSize underneath = canvas->size();
        QCOMPARE(QSize(menu.workspace().canvas().width(), menu.workspace().canvas().height()),
                 underneath);
        QVERIFY(!menu.isVisible());
        title_button(app, 2)->click();  // "Запуск"
        QVERIFY(menu.isVisible());
        // Handles the events that showing the page has queued, so a late change of layout would be
        // seen by the next comparison.
        QCoreApplication::processEvents();
        QCOMPARE(canvas->size(), underneath);
        // The first entry fits the picture to that size.
        QTRY_COMPARE(app.session().costil, 2);
        // The picture is as wide as the canvas was underneath, so the fit used the size worked out
        // before the page was shown.
        QCOMPARE(menu.workspace().picture().img()->width, underneath.width());
    }

    void workspacePartsHaveNamesInEitherLanguage()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, {1200, 800}));
        MenuPage& menu = *menu_page(app);
        auto* canvas = qobject_cast<KeyboardCanvas*>(menu.canvas_view());
        QCOMPARE(QAccessible::queryAccessibleInterface(canvas)->role(), QAccessible::Canvas);
        QCOMPARE(QAccessible::queryAccessibleInterface(menu.chart())->role(), QAccessible::Chart);
        QCOMPARE(QAccessible::queryAccessibleInterface(menu.reading_scale())->role(), QAccessible::Chart);

        QCOMPARE(accessible(canvas, QAccessible::Name), QStringLiteral("Снимок для разметки точек"));
        // The crosshair and the zoom are read from the widgets because they depend on the canvas
        // size; the rest of the description is fixed text.
        const CanvasPixel middle = canvas->crosshair();
        QCOMPARE(accessible(canvas, QAccessible::Description),
                 QStringLiteral("pics/flower.jpg; 0 точек; масштаб %1 %; перекрестие %2, %3")
                     .arg(menu.workspace().zoom_percent())
                     .arg(middle.x)
                     .arg(middle.y));
        QCOMPARE(accessible(menu.variance_box(), QAccessible::Name), QStringLiteral("Дисперсия 0.0000"));
        QCOMPARE(accessible(menu.mean_box(), QAccessible::Name), QStringLiteral("Среднее 0.0000"));
        QCOMPARE(accessible(menu.coef_box(), QAccessible::Name),
                 QStringLiteral("Коэф-т периодичности 0.0000"));
        QCOMPARE(accessible(menu.speed_slider(), QAccessible::Name), QStringLiteral("Скорость анимации"));
        QCOMPARE(accessible(menu.previous_button(), QAccessible::Name),
                 QStringLiteral("Предыдущее изображение"));
        QCOMPARE(accessible(menu.next_button(), QAccessible::Name), QStringLiteral("Следующее изображение"));
        QCOMPARE(accessible(menu.name_label(), QAccessible::Name),
                 QStringLiteral("Изображение: pics/flower.jpg"));
        QCOMPARE(accessible(menu.chart(), QAccessible::Name), QStringLiteral("Распределение длин"));
        QCOMPARE(accessible(menu.chart(), QAccessible::Description), QStringLiteral("нет отрезков"));

        // Straighten a chain of three equal segments: values and histogram follow.
        title_button(app, 2)->click();
        // The points are added after the first entry has fitted the picture, which costil at 2
        // marks here as in the test above.
        QTRY_COMPARE(app.session().costil, 2);
        menu.speed_slider()->setValue(1000);
        // Four points on one row, 100 apart, make three segments of length 100. Equal lengths are
        // what the coefficient 1.0000 and the single histogram entry below rest on.
        for (int x : {100, 200, 300, 400})
            menu.workspace().add_point(x, 200);
        // The separators on both sides pin the whole number, so "14 точки" would not match. The
        // word also changes its form with the count: "0 точек" before, "4 точки" now.
        QTRY_VERIFY(accessible(canvas, QAccessible::Description).contains(QStringLiteral("; 4 точки; ")));
        menu.start_button()->click();
        QTRY_COMPARE(accessible(menu.coef_box(), QAccessible::Name),
                     QStringLiteral("Коэф-т периодичности 1.0000"));
        // The mean is taken from the box instead of being written out here, and trimmed because
        // the box may pad its text while the accessible name does not.
        const QString mean = menu.mean_box()->text().trimmed();
        QCOMPARE(accessible(menu.mean_box(), QAccessible::Name), QStringLiteral("Среднее ") + mean);
        const QString bins = accessible(menu.chart(), QAccessible::Description);
        // One entry with the count 3 and no comma that would set off a second one: all three
        // segments fell into the same bin.
        QVERIFY2(bins.endsWith(QStringLiteral(": 3")) && !bins.contains(QStringLiteral(", ")),
                 qPrintable(bins));

        // English: every name at once, and the histogram already drawn is retitled.
        menu.menu();
        title_button(app, 2)->click();
        // The chain is marked anew after leaving the page and coming back. The English description
        // below expects 4 points, not 8, so the first four must be gone by then.
        for (int x : {100, 200, 300, 400})
            menu.workspace().add_point(x, 200);
        menu.start_button()->click();
        QTRY_COMPARE(accessible(menu.coef_box(), QAccessible::Name),
                     QStringLiteral("Коэф-т периодичности 1.0000"));
        // Kept to compare after the switch: the description of a drawn histogram must read the
        // same in both languages, unlike its title.
        const QString drawn_bins = accessible(menu.chart(), QAccessible::Description);
        QTRY_VERIFY(accessible(menu.reading_scale(), QAccessible::Name).startsWith(QStringLiteral("Шкала коэффициента. ")));
        // The workspace is covered from here on, so the texts have to change on a page that is not
        // shown.
        app.show_frame(QStringLiteral("StartPage"));
        click_language(app);
        // These checks do not wait: every text must have changed by the time the click returns.
        QCOMPARE(menu.chart()->title_text(), QStringLiteral("Length distribution"));
        QCOMPARE(accessible(menu.chart(), QAccessible::Name), QStringLiteral("Length distribution"));
        QCOMPARE(accessible(menu.chart(), QAccessible::Description), drawn_bins);
        QVERIFY(accessible(menu.reading_scale(), QAccessible::Name).startsWith(QStringLiteral("Coefficient scale. ")));
        QCOMPARE(accessible(canvas, QAccessible::Name), QStringLiteral("Picture for marking points"));
        QVERIFY(accessible(canvas, QAccessible::Description).contains(QStringLiteral("; 4 points; zoom ")));
        QCOMPARE(accessible(menu.coef_box(), QAccessible::Name), QStringLiteral("Periodicity coefficient 1.0000"));
        QCOMPARE(accessible(menu.speed_slider(), QAccessible::Name), QStringLiteral("Animation speed"));
        QCOMPARE(accessible(menu.previous_button(), QAccessible::Name), QStringLiteral("Previous picture"));
        QCOMPARE(accessible(menu.next_button(), QAccessible::Name), QStringLiteral("Next picture"));
        QCOMPARE(accessible(menu.name_label(), QAccessible::Name), QStringLiteral("Picture: pics/flower.jpg"));

        click_language(app);
        QCOMPARE(menu.chart()->title_text(), QStringLiteral("Распределение длин"));
        QCOMPARE(accessible(menu.chart(), QAccessible::Name), QStringLiteral("Распределение длин"));
        // The measured value has to survive the switch to English and back, with just the word
        // before it changing.
        QCOMPARE(accessible(menu.mean_box(), QAccessible::Name), QStringLiteral("Среднее ") + mean);
        QVERIFY(accessible(menu.reading_scale(), QAccessible::Name).startsWith(QStringLiteral("Шкала коэффициента. ")));
    }

    void everyControlHasANameOnEveryPage()
    {
        VantrelApp app;
        // The first round checks the names in Russian, the second in English, after the click that
        // ends the first. The window is not shown, so names must be there from construction.
        for (int round = 0; round < 2; ++round) {
            for (const auto& [name, page] : app.frames) {
                for (QWidget* widget : all_of(page)) {
                    // These are the widgets a user operates, with the histogram added. Labels and
                    // plain containers are passed over, as they may rightly have no name.
                    const bool control = qobject_cast<QAbstractButton*>(widget) ||
                                         qobject_cast<QSlider*>(widget) ||
                                         qobject_cast<CanvasView*>(widget) ||
                                         qobject_cast<HistogramChart*>(widget);
                    if (control)
                        QVERIFY2(!accessible(widget, QAccessible::Name).isEmpty(), qPrintable(name));
                }
            }
            click_language(app);
        }
    }

    void tooltipsNameTheKeysInTheInterfacesLanguage()
    {
        VantrelApp app;
        MenuPage& menu = *menu_page(app);
        // The cast is unchecked, so the page stored under this name has to be an AuthorPage.
        auto* authors = static_cast<AuthorPage*>(app.frames.at(QStringLiteral("AuthorPage")));
        // One row stands for one key, so a widget that answers to several keys appears several
        // times.
        struct Tip {
            QWidget* widget;
            const char* key;
        };
        // The pointers are collected once and used in both rounds, so switching the language has
        // to relabel these widgets and not replace them. The author page's button is found by
        // position: it must stay the last of that page's captions.
        const std::vector<Tip> tips{
            {title_button(app, 3), "F1"},
            {authors->captions().objs().back(), "Esc"},
            {caption_button(menu.captions(), QStringLiteral("Меню")), "Esc"},
            {menu.previous_button(), "PageUp"},
            {menu.next_button(), "PageDown"},
            {menu.start_button(), "Ctrl+Enter"},
            {menu.canvas_view(), "Shift"},
            {menu.canvas_view(), "Enter"},
            {menu.canvas_view(), "Delete"},
            {menu.canvas_view(), "Ctrl+Z"},
            {menu.canvas_view(), "Ctrl+Y"},
            {menu.canvas_view(), "Ctrl+C"},
            {menu.canvas_view(), "Ctrl+S"},
            {menu.canvas_view(), "Ctrl+Shift+S"},
            {menu.canvas_view(), "Ctrl+R"},
            {menu.canvas_view(), "Ctrl+Shift+R"},
            {caption_button(menu.captions(), QStringLiteral("Добавить фото")), "Ctrl+O"},
            {caption_button(menu.captions(), QStringLiteral("Очистить")), "Ctrl+Z"},
        };
        for (bool english : {false, true}) {
            for (const Tip& tip : tips) {
                const QString text = tip.widget->toolTip();
                QVERIFY2(text.contains(QLatin1String(tip.key)), qPrintable(text));
                // Russian text must hold at least one Cyrillic letter and English text none, so a
                // tooltip left untranslated fails in either round.
                QCOMPARE(text.contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))), !english);
            }
            QVERIFY(caption_button(menu.captions(), QStringLiteral("Очистить"))->toolTip().size() > 0);
            // A button's tooltip is its description for a screen reader.
            QCOMPARE(accessible(menu.next_button(), QAccessible::Description), menu.next_button()->toolTip());
            // The value boxes say their unit, and which value compares across pictures.
            for (QLabel* box : {menu.variance_box(), menu.mean_box()}) {
                // The Russian phrase may stand in either of two grammatical cases, so both endings
                // are accepted.
                QVERIFY2(box->toolTip().contains(english ? QStringLiteral("tens of pixels of the band")
                                                         : QStringLiteral("десятков пикселей полосы")) ||
                             box->toolTip().contains(QStringLiteral("десятках пикселей полосы")),
                         qPrintable(box->toolTip()));
            }
            QVERIFY(menu.coef_box()->toolTip().contains(english ? QStringLiteral("compares across pictures")
                                                                : QStringLiteral("сравнивать между снимками")));
            click_language(app);
        }
    }

    void theControlColumnShowsWholeOnAShortWindow()
    {
        VantrelApp app;
        // The window starts tall enough for the whole column; the sizes measured here are what the
        // short windows are compared with.
        QVERIFY(show_exposed(app, {1300, 1200}));
        title_button(app, 2)->click();
        MenuPage& menu = *menu_page(app);
        auto* column = menu.findChild<ControlColumn*>();
        QVERIFY(column);
        // The column's width and height are read below, so the layout has to come to rest first.
        QVERIFY(wait_for_settled_workspace(app));
        QTRY_COMPARE(column->height(), menu.height());
        QCOMPARE(column->points(), ControlColumn::kFullPoints);
        // The least height the content needs with full-size text and gaps. The short heights are
        // derived from it, so the test does not depend on the fonts of the machine.
        const int full_height = column->widget()->minimumSizeHint().height();
        const int full_width = column->width();
        QVERIFY(full_height < menu.height());

        // A little too short for it (the gaps between the rows go), and much
        // too short (the texts get smaller too).
        const int full_spacing = column->widget()->layout()->spacing();
        // If there were no gaps to begin with, finding none on a short window would prove nothing.
        QVERIFY(full_spacing > 0);
        // With a full height of 800, for example, the heights tried are 770 and 480. The first is
        // not below 770, so "much" is false and the text must keep its size; the second is, and
        // the text must shrink.
        for (const int height : {full_height - 30, full_height * 6 / 10}) {
            const bool much = height < full_height - 30;
            app.resize(1300, height);
            QTRY_COMPARE(menu.height(), height);
            QTRY_COMPARE(column->height(), height);
            // Fitting takes further turns of the event loop after the resize, so the content is
            // waited for until it is no taller than the pane.
            QTRY_VERIFY(column->widget()->height() <= column->height());
            QCOMPARE(column->widget()->layout()->spacing(), 0);
            QCOMPARE(column->points() < ControlColumn::kFullPoints, much);
            QVERIFY(column->points() >= ControlColumn::kSmallestPoints);
            // The column must fit by shrinking, not by scrolling, even at six tenths of its full
            // height.
            QVERIFY(!column->verticalScrollBar()->isVisible());
            if (much)
                QVERIFY(column->width() < full_width);  // the canvas gets the room
            // Every control lies whole inside the pane, at the column's size.
            const QRect pane(column->mapTo(&app, QPoint(0, 0)), column->size());
            for (QWidget* control : column->widget()->findChildren<QWidget*>()) {
                if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control) &&
                    !qobject_cast<QSlider*>(control))
                    continue;
                const QRect at(control->mapTo(&app, QPoint(0, 0)), control->size());
                QVERIFY2(pane.contains(at), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in pane %6 high, %7 pt, column %8").arg(widget_text(control)).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(pane.height()).arg(column->points()).arg(column->widget()->height())));
                // A button that missed the change of size would keep the full-size font and be
                // caught here, even if it still fitted the pane.
                if (auto* button = qobject_cast<QAbstractButton*>(control))
                    QCOMPARE(button->font().pointSize(), column->points());
            }
        }

        // Back to a tall window: the column as built.
        app.resize(1300, 1200);
        // Growing again must undo the shrinking completely. The text size is waited for first; the
        // gaps must be back by then too.
        QTRY_COMPARE(column->points(), ControlColumn::kFullPoints);
        QCOMPARE(column->widget()->layout()->spacing(), full_spacing);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
