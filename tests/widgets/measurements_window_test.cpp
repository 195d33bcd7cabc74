// The lesson's measurements: the list a screen reader reads, removing
// rows, exporting them all, comparing two, pooling one picture's, the
// language switch, and the question on closing with rows not exported.

#include <QAccessible>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "widget_test_support.h"
#include "widgets/comparison_chart.h"
#include "widgets/edit_actions.h"
#include "widgets/measurements_window.h"
#include "workspace/measurement_log.h"

using namespace vantrel;

namespace {

// Answers the next dialog of the given kind from inside its own event loop.
template <typename Dialog>
class Answerer : public QObject {
public:
    // Build this before the action that opens the dialog: a modal dialog blocks its caller, and
    // only this timer, polling every 5 ms inside the dialog's own event loop, can still answer it.
    explicit Answerer(std::function<void(Dialog&)> answer) : answer_(std::move(answer))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (Dialog* dialog = visible_top_level<Dialog>()) {
                // Stopped before the answer runs, so an answer that processes events cannot be
                // given twice.
                timer_.stop();
                seen = true;
                answer_(*dialog);
            }
        });
        timer_.start(5);
    }
    // Stays false if no dialog ever appeared, which lets a test prove that no question was asked.
    bool seen = false;

private:
    QTimer timer_;
    std::function<void(Dialog&)> answer_;
};

using QuestionAnswerer = Answerer<QMessageBox>;
using FileAnswerer = Answerer<QFileDialog>;

// The button is found by object name and not by caption, so the answer works in either language.
// Returning by value relies on guaranteed elision: a QObject cannot be copied, and the timer's
// lambda holds this object's address.
QuestionAnswerer click_in_question(const char* button)
{
    return QuestionAnswerer([button](QMessageBox& question) {
        question.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
}

QStringList file_rows(const QString& path)
{
    QFile file(path);
    // One placeholder row instead of an empty list, so a failed read shows up in the row count the
    // tests compare.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    // The first three bytes are dropped before decoding, so that row 0 begins directly with the
    // header text.
    QStringList rows = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    // The line break after the last row leaves an empty string behind. Without it a file with one
    // measurement counts as 2 rows: header and data.
    rows.removeAll(QString());
    return rows;
}

}  // namespace

class MeasurementsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsEveryMeasurementForAScreenReader();
    void comparesTwoMeasurementsOnOneChart();
    void poolsTheRowsOfOnePicture();
    void removesRowsAndExportsTheRest();
    void followsTheLanguage();
    void closingAsksAboutMeasurementsNotExported();

private:
    // Clears the canvas, clicks points this far apart along a row, and
    // straightens them until the reading is shown.
    void measure(const QList<int>& xs);
    MeasurementsWindow* open_list();
    void select_rows(MeasurementsWindow* window, const QList<int>& rows);

    std::unique_ptr<VantrelApp> app_;
    // Not owned. It is valid only while the current app_ lives, so init() fetches it again for
    // each new application.
    MenuPage* menu_ = nullptr;
    QTemporaryDir scratch_;
};

void MeasurementsWindowTest::initTestCase()
{
    QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR)));
    QVERIFY(scratch_.isValid());
}

// QtTest calls this before every test, and the closing test also calls it by hand to go on with a
// new window after the old one has closed.
void MeasurementsWindowTest::init()
{
    app_ = std::make_unique<VantrelApp>();
    QVERIFY(enter_workspace(*app_));
    menu_ = menu_page(*app_);
    // The clicks in measure() reach x = 340, so the canvas must have been laid out wider than that
    // first.
    QTRY_VERIFY(menu_->canvas_view()->width() > 350);
    menu_->speed_slider()->setValue(1000);
}

void MeasurementsWindowTest::cleanup()
{
    app_.reset();
}

void MeasurementsWindowTest::measure(const QList<int>& xs)
{
    // Counted first, so that the wait below works for the first measurement and for later ones
    // alike.
    const std::size_t before = menu_->workspace().measurements().entries().size();
    // Without this the new clicks would join the points left from the previous measurement.
    menu_->workspace().clear_chain();
    // The remainder bends the row slightly: x = 20, 60 and 100 give y = 206, 204 and 202.
    for (int x : xs)
        QTest::mouseClick(menu_->canvas_view(), Qt::LeftButton, {}, QPoint(x, 200 + x % 7));
    QTest::mouseClick(menu_->start_button(), Qt::LeftButton);
    // On a timeout this marks the test as failed but returns only from measure(); the calling test
    // runs on.
    QTRY_COMPARE(menu_->workspace().measurements().entries().size(), before + 1);
}

MeasurementsWindow* MeasurementsWindowTest::open_list()
{
    QTest::mouseClick(menu_->measurements_button(), Qt::LeftButton);
    MeasurementsWindow* window = menu_->measurements_window();
    // Null covers both a missing and a hidden window, so callers check the result before using it.
    return window && window->isVisible() ? window : nullptr;
}

void MeasurementsWindowTest::select_rows(MeasurementsWindow* window, const QList<int>& rows)
{
    // The selections below add to what is already selected, so the old ones must go first. The
    // Rows flag widens each cell to its whole row.
    window->table()->clearSelection();
    for (int row : rows)
        window->table()->selectionModel()->select(window->table()->model()->index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void MeasurementsWindowTest::listsEveryMeasurementForAScreenReader()
{
    measure({20, 60, 100, 140, 180, 220, 260, 300});
    measure({20, 30, 90, 100, 180, 200, 280, 300});
    MeasurementsWindow* window = open_list();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Измерения"));
    QTableWidget* table = window->table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("P"));
    const auto& entries = menu_->workspace().measurements().entries();
    for (int row = 0; row < 2; ++row) {
        const double coef = entries[static_cast<std::size_t>(row)].record.results.reading->coef;
        // The table shows two decimals with a decimal comma: 0.75 reads "0,75".
        QCOMPARE(table->item(row, 3)->text(), QString::number(coef, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        QCOMPARE(table->item(row, 2)->text(), QStringLiteral("8"));
    }
    // A table to assistive technology, with its cells and headers.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(table);
    QVERIFY(access && access->tableInterface());
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Измерения урока"));
    QCOMPARE(access->tableInterface()->rowCount(), 2);
    // Header cells are not counted here, so row 1 is the second measurement, as in the table
    // widget itself.
    QAccessibleInterface* cell = access->tableInterface()->cellAt(1, 3);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), table->item(1, 3)->text());

    // A measurement finished while the list is open joins it at the next tick.
    measure({30, 80, 130, 180, 230, 280});
    // measure() waits only for the log to grow. The table follows on a later tick, hence the
    // retrying comparison.
    QTRY_COMPARE(table->rowCount(), 3);
}

void MeasurementsWindowTest::comparesTwoMeasurementsOnOneChart()
{
    // P is 1 - variance / mean². Leaving out the small bend and the rounding, the even gaps of 40
    // give P = 1. The second chain's gaps 5, 65, 10, 80, 5, 95, 10, 50 have mean 40 and variance
    // 1200, so P = 1 - 1200 / 1600 = 0.25.
    measure({20, 60, 100, 140, 180, 220, 260, 300, 340});   // even
    measure({20, 25, 90, 100, 180, 185, 280, 290, 340});    // pairs close together
    MeasurementsWindow* window = open_list();
    QVERIFY(window);
    select_rows(window, {0});
    QVERIFY(!window->compare_button()->isEnabled());
    select_rows(window, {0, 1});
    QVERIFY(window->compare_button()->isEnabled());
    QTest::mouseClick(window->compare_button(), Qt::LeftButton);
    QVERIFY(window->chart()->isVisible());
    QVERIFY(window->chart()->bars_a()->data()->size() > 0);
    QCOMPARE(window->chart()->bars_a()->data()->size(), window->chart()->bars_b()->data()->size());
    QVERIFY(window->legend_label(0)->text().startsWith(QStringLiteral("A — pics/flower.jpg: P = ")));
    QVERIFY(window->legend_label(1)->text().startsWith(QStringLiteral("B — pics/flower.jpg: P = ")));
    // The plus sign is part of the expected text: the difference is A's P minus B's, positive for
    // these two chains.
    QVERIFY2(window->sentence_label()->text().startsWith(QStringLiteral("A регулярнее, чем B: разность P = +")),
             qPrintable(window->sentence_label()->text()));
    QVERIFY(window->chart()->accessibleDescription().contains(window->sentence_label()->text()));

    // Removing a compared row takes the comparison away.
    select_rows(window, {1});
    QTest::mouseClick(window->remove_button(), Qt::LeftButton);
    QCOMPARE(window->table()->rowCount(), 1);
    QVERIFY(!window->chart()->isVisible());
}

void MeasurementsWindowTest::poolsTheRowsOfOnePicture()
{
    measure({20, 60, 100, 140, 180, 220});
    measure({20, 70, 100, 150, 180, 230});
    MeasurementsWindow* window = open_list();
    QVERIFY(window);
    select_rows(window, {0, 1});
    QTest::mouseClick(window->pool_button(), Qt::LeftButton);
    QVERIFY(window->pooled_label()->isVisible());
    // Only the beginning is compared, since the figures after it vary with the canvas width.
    QVERIFY2(window->pooled_label()->text().startsWith(QStringLiteral("pics/flower.jpg: 2 измерения, P от ")),
             qPrintable(window->pooled_label()->text()));
}

void MeasurementsWindowTest::removesRowsAndExportsTheRest()
{
    measure({20, 60, 100, 140, 180, 220});
    // Set between the two measurements, so that the name in the remaining row shows which one was
    // removed.
    menu_->student_field()->setText(QStringLiteral("Анна"));
    measure({20, 70, 100, 150, 180, 230});
    MeasurementsWindow* window = open_list();
    QVERIFY(window);
    select_rows(window, {0});
    QTest::keyClick(window->table(), Qt::Key_Delete);
    QCOMPARE(window->table()->rowCount(), 1);
    QCOMPARE(window->table()->item(0, 1)->text(), QStringLiteral("Анна"));

    const QString path = scratch_.filePath(QStringLiteral("урок.csv"));
    // The click on the export button returns only after the file dialog has closed, so its answer
    // must be waiting beforehand.
    FileAnswerer answer([&path](QFileDialog& dialog) {
        choose_in_file_dialog(dialog, path);
    });
    QTest::mouseClick(window->export_button(), Qt::LeftButton);
    QVERIFY(answer.seen);
    const QStringList rows = file_rows(path);
    // The header and the one measurement left after the removal.
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[0].startsWith(QStringLiteral("Изображение,Ученик,Дата,Время,Число точек,")));
    QVERIFY2(rows[1].startsWith(QStringLiteral("pics/flower.jpg,Анна,")), qPrintable(rows[1]));
    QCOMPARE(menu_->workspace().measurements().unexported(), std::size_t{0});
}

void MeasurementsWindowTest::followsTheLanguage()
{
    measure({20, 60, 100, 140, 180, 220});
    MeasurementsWindow* window = open_list();
    QVERIFY(window);
    // The list stays open meanwhile: the checks below use the same window pointer, so its texts
    // must change in place.
    app_->show_frame(QStringLiteral("StartPage"));
    title_button(*app_, 5)->click();  // the language toggle
    QCOMPARE(window->windowTitle(), QStringLiteral("Measurements"));
    QCOMPARE(window->table()->horizontalHeaderItem(0)->text(), QStringLiteral("Picture"));
    QCOMPARE(window->export_button()->text(), QStringLiteral("Export all…"));
}

void MeasurementsWindowTest::closingAsksAboutMeasurementsNotExported()
{
    // Nothing measured: the window closes without a question.
    {
        // The braces end each answerer with its step. This one never fires, and would otherwise
        // still be polling and take the next question.
        QuestionAnswerer none = click_in_question("stay");
        QVERIFY(app_->close());
        QVERIFY(!none.seen);
    }
    init();
    measure({20, 60, 100, 140, 180, 220});
    {
        QuestionAnswerer stay = click_in_question("stay");
        QVERIFY(!app_->close());
        QVERIFY(stay.seen);
        QVERIFY(app_->isVisible());
    }
    {
        // "Export…" and a cancelled save dialog: still open, nothing lost.
        QuestionAnswerer export_them = click_in_question("export");
        // Both answerers poll at once, each for its own kind of dialog: the question is answered
        // first, and the file dialog that this opens is then rejected.
        FileAnswerer cancel([](QFileDialog& dialog) { dialog.reject(); });
        QVERIFY(!app_->close());
        QVERIFY(export_them.seen && cancel.seen);
    }
    {
        const QString path = scratch_.filePath(QStringLiteral("before-closing.csv"));
        QuestionAnswerer export_them = click_in_question("export");
        FileAnswerer save([&path](QFileDialog& dialog) {
            choose_in_file_dialog(dialog, path);
        });
        // Once the file is saved, the same close request goes through without a second question.
        QVERIFY(app_->close());
        QCOMPARE(file_rows(path).size(), 2);
    }
    init();
    measure({20, 70, 100, 150, 180, 230});
    // Discarding closes the window with the measurement still not exported.
    QuestionAnswerer discard = click_in_question("discard");
    QVERIFY(app_->close());
    QVERIFY(discard.seen);
}

QTEST_MAIN(MeasurementsWindowTest)
#include "measurements_window_test.moc"
