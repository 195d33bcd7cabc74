// The title and authors pages fit the window on a school's small screens
// (1366 x 768, and 1280 x 720 at 150 %, which gives 853 x 480), in both
// languages: nothing cut, no scroll bar; on a large screen they keep their
// full size.

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "tests/widgets/widget_test_support.h"
#include "widgets/fitting_area.h"

using namespace vantrel;

namespace {

// A scroll area puts its widget inside a viewport, so the area is two parents up from the page.
// The cast gives null when the page is held by something else.
FittingArea* holder_of(VantrelApp& app, const QString& page)
{
    auto* area = qobject_cast<FittingArea*>(app.frames.at(page)->parentWidget()->parentWidget());
    return area;
}

// Every visible button and label of the page inside the area's view.
QString first_cut(FittingArea* area)
{
    // Positions are mapped into the viewport's coordinates, so both scrolling and nested layouts
    // are accounted for. A widget must lie wholly inside; one pixel over the edge counts as cut.
    // The result describes the first offender and is empty when everything fits.
    const QRect view = area->viewport()->rect();
    for (QWidget* widget : area->widget()->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !(qobject_cast<QPushButton*>(widget) || qobject_cast<QLabel*>(widget)))
            continue;
        const QRect at(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        if (!view.contains(at))
            return QStringLiteral("'%1' at %2,%3 %4x%5 in a %6x%7 view")
                .arg(widget_text(widget)).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                .arg(view.width()).arg(view.height());
    }
    return {};
}

}  // namespace

// Pages are judged by what is visible in their FittingArea, whose factor() tells how far the page
// was scaled.
class PagesFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void titleAndAuthorsFitWithoutScrolling_data()
    {
        // Qt Test runs the test of the same name once per row. The window is lower than the screen
        // it stands for: 768 - 40 leaves 728, and 480 - 30 leaves 450.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768 - 40);
        QTest::newRow("1280x720 at 150 %") << QSize(853, 480 - 30);
        QTest::newRow("1280x1024") << QSize(1280, 1024 - 40);
    }

    void titleAndAuthorsFitWithoutScrolling()
    {
        QFETCH(QSize, size);
        VantrelApp app;
        QVERIFY(show_exposed(app, size));
        app.resize(size);
        // Measuring has to wait until the window really has the size asked for.
        QTRY_COMPARE(app.size(), size);
        for (const bool english : {false, true}) {
            // The program starts in Russian, so one press before the second round is enough to
            // turn it to English.
            if (english)
                title_button(app, 5)->click();  // "English"
            for (const QString page : {QStringLiteral("StartPage"), QStringLiteral("AuthorPage")}) {
                app.show_frame(page);
                FittingArea* area = holder_of(app, page);
                QVERIFY(area);
                QTRY_VERIFY(area->isVisible());
                // Both arguments are evaluated again as needed, so the layout gets time to settle
                // and a failure names the widget that is still cut.
                QTRY_VERIFY2(first_cut(area).isEmpty(), qPrintable(page + QLatin1Char(' ') + first_cut(area)));
                // Taken once, before the waits below, so a failure reports the sizes and factor of
                // this moment.
                const QString where = QStringLiteral("%1 %2 factor %3 page %4x%5 view %6x%7")
                                          .arg(page).arg(english).arg(area->factor())
                                          .arg(area->widget()->width()).arg(area->widget()->height())
                                          .arg(area->viewport()->width()).arg(area->viewport()->height());
                QTRY_VERIFY2(!area->verticalScrollBar()->isVisible(), qPrintable(where));
                QTRY_VERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(where));
                // Fitting must not be reached by shrinking the page below the smallest factor
                // allowed.
                QVERIFY(area->factor() >= FittingArea::kSmallest);
            }
            // The language button sits on the title page and only answers while that page is on
            // top, so the next round needs it back.
            app.show_frame(QStringLiteral("StartPage"));
        }
    }

    // Room enough: the pages as they were designed, at full size.
    void aLargeWindowKeepsTheFullSize()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, {1900, 1040}));
        app.resize(1900, 1040);
        QTRY_COMPARE(app.size(), QSize(1900, 1040));
        for (const QString page : {QStringLiteral("StartPage"), QStringLiteral("AuthorPage")}) {
            app.show_frame(page);
            QTRY_VERIFY(holder_of(app, page)->isVisible());
            // Exactly the full size is wanted: spare room must neither shrink the page nor enlarge
            // it.
            QCOMPARE(holder_of(app, page)->factor(), 1.0);
            QVERIFY(first_cut(holder_of(app, page)).isEmpty());
        }
    }
};

QTEST_MAIN(PagesFitTest)
#include "pages_fit_test.moc"
