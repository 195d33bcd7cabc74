// The results that leave the program (the clipboard's table and the CSV
// file) have a decimal point in every number, whatever the C library's and
// Qt's locales say: here Russian and German, whose decimal separator is a
// comma, with the interface in each language. The locales come from
// tests/support/make_locales.sh through LOCPATH (ctest sets it).

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <memory>

#include "widget_test_support.h"
#include "widgets/canvas_view.h"
#include "widgets/edit_actions.h"

using namespace vantrel;

namespace {

// The fields of one CSV row: commas between them, quotes round those that
// hold one, a doubled quote for a quote.
QStringList csv_fields(const QString& row)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row[i];
        if (quoted && c == u'"' && i + 1 < row.size() && row[i + 1] == u'"') {
            fields.back() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << QString();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

QStringList tsv_cells(const QString& text)
{
    QStringList cells;
    for (const QString& line : text.split(u'\n'))
        cells += line.split(u'\t');
    return cells;
}

// Cells with a number written with a decimal comma ("4,3849", "p < 0,01").
QStringList with_decimal_comma(const QStringList& cells)
{
    static const QRegularExpression comma(QStringLiteral("\\d,\\d"));
    QStringList found;
    for (const QString& cell : cells) {
        if (comma.match(cell).hasMatch())
            found << cell;
    }
    return found;
}

int count_matching(const QStringList& cells, const QRegularExpression& pattern)
{
    int count = 0;
    for (const QString& cell : cells)
        count += pattern.match(cell).hasMatch() ? 1 : 0;
    return count;
}

QString file_text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class ResultsLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void copiedAndSavedNumbersHaveADecimalPoint_data();
    void copiedAndSavedNumbersHaveADecimalPoint();

private:
    std::unique_ptr<VantrelApp> app_;
    QTemporaryDir scratch_;
};

void ResultsLocaleTest::initTestCase()
{
    QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR)));
    QVERIFY(scratch_.isValid());
}

void ResultsLocaleTest::cleanup()
{
    app_.reset();
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}

void ResultsLocaleTest::copiedAndSavedNumbersHaveADecimalPoint_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<bool>("english");
    for (const char* locale : {"ru_RU.UTF-8", "de_DE.UTF-8"}) {
        for (bool english : {false, true})
            QTest::addRow("%s_%s", locale, english ? "en" : "ru") << QByteArray(locale) << english;
    }
}

void ResultsLocaleTest::copiedAndSavedNumbersHaveADecimalPoint()
{
    QFETCH(QByteArray, locale);
    QFETCH(bool, english);
    QVERIFY2(std::setlocale(LC_ALL, locale.constData()),
             qPrintable(QStringLiteral("no C locale %1: run through ctest, or set LOCPATH to a folder "
                                       "made by tests/support/make_locales.sh")
                            .arg(QString::fromLatin1(locale))));
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    // Both locales really write a decimal comma, so a number formatted
    // through them would show here.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    QCOMPARE(probe, "0,5");
    QCOMPARE(QLocale().toString(0.5, 'f', 1), QStringLiteral("0,5"));

    app_ = std::make_unique<VantrelApp>();
    QVERIFY(show_exposed(*app_, {1200, 800}));
    if (english)
        title_button(*app_, 5)->click();  // the language toggle
    QCOMPARE(app_->session().english, english ? 1 : 0);
    title_button(*app_, 2)->click();      // "Запуск"
    MenuPage* menu = menu_page(*app_);
    QVERIFY(wait_for_settled_workspace(*app_));
    menu->speed_slider()->setValue(1000);
    // Eleven evenly spaced points: the reading is "more regular than random
    // (p < 0.01)", which has a number in its words too.
    for (int i = 0; i <= 10; ++i)
        QTest::mouseClick(menu->canvas_view(), Qt::LeftButton, {}, QPoint(20 + 30 * i, 300));
    QTest::mouseClick(menu->start_button(), Qt::LeftButton);
    QTRY_VERIFY(menu->workspace().results().reading().has_value());
    QVERIFY(menu->variance_box()->text().contains(u','));  // the screen follows the locale

    QGuiApplication::clipboard()->clear();
    menu->edit_actions()->copy_results();
    const QStringList copied = tsv_cells(QGuiApplication::clipboard()->text());
    const QString csv_path = scratch_.filePath(QStringLiteral("results.csv"));
    QVERIFY(menu->edit_actions()->save_results_to(csv_path));
    QStringList saved;
    for (const QString& row : file_text(csv_path).mid(1).split(QStringLiteral("\r\n")))
        saved += csv_fields(row);

    const QRegularExpression four_decimals(QStringLiteral("^-?\\d+\\.\\d{4}$"));
    const QRegularExpression point_in_words(QStringLiteral("\\(p < 0\\.01\\)$"));
    struct Output {
        const char* name;
        const QStringList& cells;
        int values;  // cells that are a figure with four decimals, at least
    };
    // The clipboard: three values, p-value, ten lengths; the CSV: the same
    // on each of eleven rows.
    for (const Output& output : {Output{"clipboard", copied, 14}, Output{"CSV", saved, 11 * 4 + 10}}) {
        QVERIFY2(with_decimal_comma(output.cells).isEmpty(),
                 qPrintable(QStringLiteral("%1 in %2: %3")
                                .arg(QString::fromLatin1(output.name), QString::fromLatin1(locale),
                                     with_decimal_comma(output.cells).join(QStringLiteral(" | ")))));
        QVERIFY2(count_matching(output.cells, four_decimals) >= output.values,
                 qPrintable(output.cells.join(QStringLiteral(" | "))));
        QVERIFY2(count_matching(output.cells, point_in_words) >= 1,
                 qPrintable(output.cells.join(QStringLiteral(" | "))));
    }
}

QTEST_MAIN(ResultsLocaleTest)
#include "results_locale_test.moc"
