// A long picture path under the selector: shortened in its folders with
// "…" so that the file's own name stays whole, whole when it fits, and
// shortened again when the label's width changes; the whole path is kept.

#include <QFontMetrics>
#include <QtTest>

#include "widgets/path_label.h"

using namespace vantrel;

class PathLabelTest : public QObject {
    Q_OBJECT
private slots:
    void keepsTheFileNameWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        // The ending grows less strict as the width shrinks: "/спил_дуба.jpg" at 240 pixels, the
        // bare name at 150, and at 70, where the name itself no longer fits, just "pg".
        QTest::addColumn<QString>("ending");  // what the shown text must end with
        const QString deep = QStringLiteral("/home/teacher/Документы/Биология/7 класс/годичные кольца/спил_дуба.jpg");
        QTest::newRow("fits") << QStringLiteral("pics/flower.jpg") << 400 << QStringLiteral("pics/flower.jpg");
        QTest::newRow("deep folders") << deep << 240 << QStringLiteral("/спил_дуба.jpg");
        QTest::newRow("narrow") << deep << 150 << QStringLiteral("спил_дуба.jpg");
        QTest::newRow("narrower than the name") << deep << 70 << QStringLiteral("pg");
        QTest::newRow("no folder") << QStringLiteral("a_very_long_file_name_of_a_photograph_from_the_class.png") << 120
                                   << QStringLiteral(".png");
    }
    void keepsTheFileNameWhole()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(QString, ending);
        // The widths in the rows are pixels measured in this font and size; another font would
        // need other widths.
        const QFontMetrics metrics(QFont(QStringLiteral("Liberation Serif"), 14));
        const QString shown = shortened_path(path, metrics, width);
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        QVERIFY2(shown.endsWith(ending), qPrintable(shown));
        // Holds in both directions: a path that fits must be shown whole, and one that does not
        // must be changed. Shortening a path needlessly fails here too.
        QCOMPARE(shown == path, metrics.horizontalAdvance(path) <= width);
        if (shown != path)
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    }

    void shortensAgainAtEveryWidth()
    {
        PathLabel label;
        label.setFont(QFont(QStringLiteral("Liberation Serif"), 14));
        const QString path = QStringLiteral("/home/teacher/pictures/lessons/autumn/leaves_on_a_twig.png");
        label.set_path(path);
        // Too narrow for the whole path yet wide enough for the file name, which the checks below
        // rely on.
        label.resize(200, 30);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        const QString narrow = label.text();
        QVERIFY(narrow != path);
        QVERIFY(narrow.endsWith(QStringLiteral("leaves_on_a_twig.png")));
        // A visible widget gets its resize event inside resize(), so the text is compared without
        // a wait. Getting the whole path back shows that the label shortens from the path it kept,
        // not from the text it last showed.
        label.resize(2000, 30);
        QCOMPARE(label.text(), path);
        QCOMPARE(label.path(), path);
    }
};

QTEST_MAIN(PathLabelTest)
#include "path_label_test.moc"
