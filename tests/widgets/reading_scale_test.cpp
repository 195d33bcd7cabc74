#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include <QTextDocument>

#include "measurement/result_summary.h"
#include "widgets/guide_label.h"
#include "widgets/reading_scale.h"
#include "workspace/guide_line.h"
#include "measurement/reading_texts.h"
#include "measurement/statistics.h"
#include "widget_test_support.h"
#include "widgets/canvas_view.h"

using namespace vantrel;

namespace {

struct Placed {
    QRect rect;  // in page coordinates
    bool visible = false;
    bool operator==(const Placed& other) const
    {
        return rect == other.rect && visible == other.visible;
    }
};

// Every widget of the workspace page but the reading itself, where it is.
QMap<const QWidget*, Placed> record(const QWidget* page, const QWidget* reading)
{
    QMap<const QWidget*, Placed> placed;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        if (widget == reading || reading->isAncestorOf(widget))
            continue;
        placed.insert(widget, {QRect(widget->mapTo(page, QPoint(0, 0)), widget->size()),
                               widget->isVisibleTo(page)});
    }
    return placed;
}

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 '%2' %3").arg(QString::fromLatin1(widget->metaObject()->className()),
                                             widget_text(widget), widget->objectName());
}

// The workspace entered and the window set to the given size, as a user on
// such a screen would see it (the window is no longer maximised once entered).
void enter_at(VantrelApp& app, QSize size)
{
    QVERIFY(show_exposed(app, size));
    title_button(app, 2)->click();  // "Запуск"
    QVERIFY(wait_for_settled_workspace(app));
    app.setWindowState(Qt::WindowNoState);
    app.resize(size);
    QTRY_COMPARE(menu_page(app)->size(), size);
}

// A chain clicked across the canvas and straightened at full speed; waits
// for its reading.
void straighten_chain(MenuPage* menu, const std::vector<QPointF>& fractions)
{
    Workspace& workspace = menu->workspace();
    const QSize canvas = menu->canvas_view()->size();
    for (const QPointF& f : fractions)
        workspace.add_point(static_cast<int>(f.x() * canvas.width()),
                            static_cast<int>(f.y() * canvas.height()));
    workspace.speed_wrap(1000);
    QTest::mouseClick(menu->start_button(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(menu->reading_scale()->isVisible(), 20000);
}

const std::vector<QPointF> kUnevenChain{{0.07, 0.52}, {0.16, 0.41}, {0.29, 0.58}, {0.37, 0.47},
                                        {0.55, 0.62}, {0.71, 0.44}, {0.88, 0.55}};
const std::vector<QPointF> kEvenChain{{0.1, 0.5}, {0.2, 0.5}, {0.3, 0.5}, {0.4, 0.5},
                                      {0.5, 0.5}, {0.6, 0.5}, {0.7, 0.5}};

QAccessibleInterface* accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// The middle of the pixels of the dot's colour, or nothing.
std::optional<QPointF> dot_centre(const QImage& image)
{
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - 0x94) < 12 && c.green() < 20 && std::abs(c.blue() - 0xd4) < 12) {
                sx += x;
                sy += y;
                ++count;
            }
        }
    }
    if (count == 0)
        return std::nullopt;
    return QPointF(sx / count, sy / count);
}

}  // namespace

class ReadingScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void takesFreeSpaceAndMovesNothing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("orientation");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << int(Qt::Vertical);
        QTest::newRow("1366x768") << QSize(1366, 768) << int(Qt::Vertical);
        // Deep gaps between the rows: the scale lies under the coefficient box.
        QTest::newRow("1920x1600") << QSize(1920, 1600) << int(Qt::Horizontal);
        // Short windows, whose column goes with smaller texts: it keeps a
        // room under the coefficient box (1280x720 at 150 % is 853x480).
        QTest::newRow("1024x600") << QSize(1024, 600) << int(Qt::Horizontal);
        QTest::newRow("853x467") << QSize(853, 467) << int(Qt::Horizontal);
    }

    void takesFreeSpaceAndMovesNothing()
    {
        QFETCH(QSize, size);
        QFETCH(int, orientation);
        VantrelApp app;
        enter_at(app, size);
        MenuPage* menu = menu_page(app);
        ReadingScale* reading = menu->reading_scale();
        straighten_chain(menu, kUnevenChain);
        QCOMPARE(int(reading->orientation()), orientation);

        const QMap<const QWidget*, Placed> with_reading = record(menu, reading);
        const QRect area(reading->mapTo(menu, QPoint(0, 0)), reading->size());
        menu->clear_reading();
        QVERIFY(!reading->isVisible());
        QCoreApplication::processEvents();
        const QMap<const QWidget*, Placed> without_reading = record(menu, reading);

        QCOMPARE(with_reading.size(), without_reading.size());
        QVERIFY(with_reading.size() > 20);
        for (auto it = with_reading.cbegin(); it != with_reading.cend(); ++it) {
            const Placed before = without_reading.value(it.key());
            QVERIFY2(it.value() == before, qPrintable(describe(it.key()) + " moved or changed"));
            // Nothing the page shows lies under the reading, except what holds it.
            if (it.value().visible && !it.key()->isAncestorOf(reading)) {
                QVERIFY2(!it.value().rect.intersects(area),
                         qPrintable(describe(it.key()) + " is covered by the reading"));
            }
        }
        // It stands beside or below the three values, inside the column.
        QWidget* column = menu->coef_box()->parentWidget();
        QVERIFY(column->contentsRect().contains(reading->geometry()));
        const QRect coef = menu->coef_box()->geometry();
        if (orientation == Qt::Vertical) {
            QVERIFY(reading->geometry().left() > coef.right());
            QVERIFY(reading->geometry().bottom() >= coef.top());
        } else {
            QVERIFY(reading->geometry().top() > coef.bottom());
        }
        QVERIFY(reading->width() >= 40 && reading->height() >= 40);
    }

    void appearsWithTheValuesAndGoesWithEveryReset()
    {
        VantrelApp app;
        enter_at(app, {1366, 768});
        MenuPage* menu = menu_page(app);
        ReadingScale* reading = menu->reading_scale();
        QVERIFY(!reading->isVisible());

        straighten_chain(menu, kUnevenChain);
        QVERIFY(menu->coef_box()->text() != QStringLiteral("    0.0000"));
        QTest::mouseClick(menu->start_button(), Qt::LeftButton);  // "Заново"
        QVERIFY(!reading->isVisible());
        QVERIFY(!reading->has_reading());

        straighten_chain(menu, kUnevenChain);
        QTest::mouseClick(caption_button(menu->captions(), QStringLiteral("Очистить")), Qt::LeftButton);
        QVERIFY(!reading->isVisible());

        straighten_chain(menu, kUnevenChain);
        QTest::mouseClick(caption_button(menu->captions(), QStringLiteral("Меню")), Qt::LeftButton);
        QVERIFY(!reading->has_reading());
        title_button(app, 2)->click();
        QTest::qWait(50);
        QVERIFY(!reading->isVisible());
    }

    void saysTheSameInWordsAndFollowsTheLanguage()
    {
        VantrelApp app;
        enter_at(app, {1920, 1080});
        MenuPage* menu = menu_page(app);
        ReadingScale* reading = menu->reading_scale();
        straighten_chain(menu, kEvenChain);
        const std::optional<CoefficientFigures>& figures = menu->workspace().results().reading();
        QVERIFY(figures);
        const ReadingDisplay display = reading_display(*figures);

        QCOMPARE(reading->sentence(), QString::fromStdString(display.russian.sentence));
        QCOMPARE(reading->sentence(), QStringLiteral("Регулярнее случайного расположения (p < 0,01)"));
        QCOMPARE(reading->mark_text(-1), QStringLiteral("скученно"));
        QCOMPARE(reading->mark_text(0), QStringLiteral("случайно"));
        QCOMPARE(reading->mark_text(1), QStringLiteral("равномерно"));
        QAccessibleInterface* face = accessible(reading);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QString::fromStdString(display.russian.accessible_name));
        QCOMPARE(face->text(QAccessible::Description),
                 QString::fromStdString(display.russian.accessible_description));
        QVERIFY(face->text(QAccessible::Description).contains(QStringLiteral("95-процентный интервал")));

        // The title page's language button, as the toggle runs it.
        auto* start = static_cast<StartPage*>(app.frames.at(QStringLiteral("StartPage")));
        start->lang();
        QCOMPARE(app.session().english, 1);
        QCOMPARE(reading->sentence(), QStringLiteral("More regular than random placement (p < 0.01)"));
        QCOMPARE(reading->mark_text(1), QStringLiteral("even"));
        QCOMPARE(face->text(QAccessible::Name), QString::fromStdString(display.english.accessible_name));
        QCOMPARE(face->text(QAccessible::Description),
                 QString::fromStdString(display.english.accessible_description));

        // A new reading comes in the language of the moment.
        QTest::mouseClick(menu->start_button(), Qt::LeftButton);
        straighten_chain(menu, kUnevenChain);
        QVERIFY(reading->sentence().size() > 0);
        QVERIFY(!reading->sentence().contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))));
        start->lang();
        QVERIFY(reading->sentence().contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))));
    }

    // On the smallest screen the column offers, every reading fits whole.
    void everyReadingFitsUncut()
    {
        VantrelApp app;
        enter_at(app, {1366, 768});
        MenuPage* menu = menu_page(app);
        ReadingScale* reading = menu->reading_scale();
        straighten_chain(menu, kUnevenChain);
        CoefficientFigures figures = *menu->workspace().results().reading();
        for (Verdict verdict : {Verdict::too_few, Verdict::regular_strong, Verdict::regular,
                                Verdict::random_like, Verdict::clustered}) {
            figures.verdict = verdict;
            for (bool english : {false, true}) {
                reading->show_reading(reading_display(figures), english);
                QVERIFY(reading->isVisible());
                QVERIFY2(reading->sentence_fits(), qPrintable(reading->sentence()));
            }
        }
    }

    // The dot stands where the coefficient is on the -1 ... 1 scale; upright,
    // 1 is at the top.
    void paintsTheCoefficientWhereItIs()
    {
        VantrelApp app;
        enter_at(app, {1920, 1080});
        MenuPage* menu = menu_page(app);
        ReadingScale* reading = menu->reading_scale();
        straighten_chain(menu, kUnevenChain);
        QCOMPARE(int(reading->orientation()), int(Qt::Vertical));
        const double p = menu->workspace().results().coef();
        QVERIFY(p > -1.0 && p < 1.0);
        const QImage image = reading->grab().toImage();
        const std::optional<QPointF> dot = dot_centre(image);
        QVERIFY(dot);
        // The scale's ends lie within a small margin of the widget's ends.
        const double from_bottom = (image.height() - dot->y()) / image.height();
        QVERIFY2(std::abs(from_bottom - (p + 1.0) / 2.0) < 0.08,
                 qPrintable(QStringLiteral("dot at %1 of the height for P = %2").arg(from_bottom).arg(p)));
        // The chance band is shaded.
        bool band = false;
        for (int y = 0; y < image.height() && !band; ++y)
            for (int x = 0; x < image.width() && !band; ++x)
                band = image.pixelColor(x, y) == QColor(0xcd, 0xd9, 0xea);
        QVERIFY(band);
    }

    // After Start the line over the canvas leads with the reading and its
    // interval in numbers, horizontal, in text at least 19 pixels tall and
    // never cut, on every screen a school has (1280 x 720 at 150 % gives a
    // page of 853 x 480), for every reading and in both languages.
    void theGuideShowsTheWholeReadingWithItsInterval()
    {
        for (const QSize size : {QSize(1366, 768), QSize(1280, 1024), QSize(1920, 1080), QSize(853, 480)}) {
            VantrelApp app;
            enter_at(app, size);
            MenuPage* menu = menu_page(app);
            straighten_chain(menu, kUnevenChain);
            GuideLabel* guide = menu->guide();
            QVERIFY(guide->text_pixels() >= GuideLabel::kSmallestPixels);
            if (size.height() >= 1000)
                QVERIFY(guide->text_pixels() > GuideLabel::kSmallestPixels);
            CoefficientFigures figures = *menu->workspace().results().reading();
            QVERIFY(figures.interval);
            QTextDocument shown;
            for (Verdict verdict : {Verdict::regular_strong, Verdict::random_like, Verdict::clustered}) {
                figures.verdict = verdict;
                figures.interval = verdict == Verdict::clustered ? Range{-1.734, -0.512} : Range{0.5, 0.93};
                for (bool english : {false, true}) {
                    GuideMessage message = guide_message(menu->workspace(), english);
                    message.headline = reading_headline(figures, english);
                    guide->show_message(message);
                    const QString context = QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height())
                                                .arg(QString::fromStdString(message.headline));
                    QVERIFY2(guide->text_fits(), qPrintable(context));
                    shown.setHtml(guide->text());
                    QVERIFY2(shown.toPlainText().contains(QString::fromStdString(message.headline)),
                             qPrintable(context));
                    // Only the smallest page leaves the step in the photograph to the tooltip.
                    if (size.width() >= 1280)
                        QVERIFY2(shown.toPlainText().contains(QString::fromStdString(message.detail)),
                                 qPrintable(context));
                    QVERIFY2(guide->toolTip().contains(QString::fromStdString(message.detail)), qPrintable(context));
                    QVERIFY(QString::fromStdString(message.headline).contains(QStringLiteral("95 %: ")));
                }
            }
        }
    }

    // An interval that runs past -1 is drawn up to the scale's end either
    // way; it is marked there, so it does not look like one ending at -1.
    void marksAnIntervalRunningPastMinusOne()
    {
        VantrelApp app;
        enter_at(app, {1920, 1080});
        MenuPage* menu = menu_page(app);
        ReadingScale* reading = menu->reading_scale();
        straighten_chain(menu, kUnevenChain);
        CoefficientFigures figures = *menu->workspace().results().reading();
        figures.interval = Range{-1.0, 0.2};
        reading->show_reading(reading_display(figures), false);
        const QImage ending = reading->grab().toImage();
        figures.interval = Range{-1.6, 0.2};
        reading->show_reading(reading_display(figures), false);
        const QImage past = reading->grab().toImage();
        QCOMPARE(past.size(), ending.size());
        QVERIFY(past != ending);
        QVERIFY(reading->accessibleDescription().contains(QStringLiteral("выходит за скученный край")));
    }
};

QTEST_MAIN(ReadingScaleTest)
#include "reading_scale_test.moc"
