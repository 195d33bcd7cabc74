// Text from outside the program (file names, a library's messages) is
// shown as it is written, never read as markup: in the message boxes, in
// the picture's name and its tooltip. A file named "<h1>ЖИРНЫЙ.jpg" must
// not turn into a heading.

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <memory>

#include "widget_test_support.h"
#include "widgets/error_report.h"

using namespace vantrel;

namespace {

// How Qt shows a text given to a widget with the automatic format.
QString as_shown(const QString& text)
{
    // Plain text comes back untouched, entities included: the automatic format only reads markup
    // in a text that mightBeRichText() accepts.
    if (!Qt::mightBeRichText(text))
        return text;
    // Reads the text as HTML and gives back the words left on screen, so a name that was properly
    // escaped comes out as the name itself, while a live tag would vanish from it.
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The label that shows a message box's text.
const QLabel* message_label(const QMessageBox& box)
{
    // Finds the label by the object name Qt gives it inside QMessageBox; the result is null if
    // there is no such child.
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

}  // namespace

class OutsideTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void aMessageAndItsDetailArePlainText_data();
    void aMessageAndItsDetailArePlainText();
    void aFileThatIsNoPictureIsToldInWordsWithItsNameAsItIs();
    void thePictureNameAndItsTooltipShowTheNameAsItIs();

private:
    void start(ProgramOptions options = {});
    QString path(const QString& name) const { return scratch_.filePath(name); }

    // Built by start() and destroyed by cleanup(), so each test that needs the window gets a new
    // one.
    std::unique_ptr<VantrelApp> app_;
    // Not owned here: start() takes it from app_, so it may be used only between start() and
    // cleanup().
    MenuPage* menu_ = nullptr;
    // Shared by all tests and deleted with its files when the test object goes, so each test
    // writes under a name of its own.
    QTemporaryDir scratch_;
};

void OutsideTextTest::initTestCase()
{
    // Relative paths resolve against the current directory, so it is set before any window is
    // built.
    QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR)));
    QVERIFY(scratch_.isValid());
}

void OutsideTextTest::start(ProgramOptions options)
{
    app_ = std::make_unique<VantrelApp>(std::move(options));
    QVERIFY(show_exposed(*app_, {1200, 800}));
    title_button(*app_, 2)->click();  // "Запуск"
    menu_ = menu_page(*app_);
    QVERIFY(wait_for_settled_workspace(*app_));
}

void OutsideTextTest::cleanup()
{
    // A box left open by a failed test would be found by the next one's visible_top_level(), so it
    // is closed here, before the window goes.
    if (auto* box = visible_top_level<QMessageBox>())
        box->close();
    app_.reset();
}

void OutsideTextTest::aMessageAndItsDetailArePlainText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    QTest::newRow("heading") << QStringLiteral("Не удалось открыть изображение: /tmp/<h1>ЖИРНЫЙ.jpg: файл")
                             << QStringLiteral("/tmp/<h1>ЖИРНЫЙ.jpg: VipsForeignLoad: source is not in a known format");
    // The entity must stay "&amp;", five characters, and not shrink to "&". The null detail stands
    // for a message without one.
    QTest::newRow("bold and entity") << QStringLiteral("<b>a</b> &amp; <i>b</i>.png") << QString();
    QTest::newRow("picture tag") << QStringLiteral("<img src=\"x.png\"> and <br> a break") << QStringLiteral("<p>words</p>");
    QTest::newRow("qt tag") << QStringLiteral("<qt>rich</qt>") << QString();
}

void OutsideTextTest::aMessageAndItsDetailArePlainText()
{
    QFETCH(QString, message);
    QFETCH(QString, detail);
    QWidget parent;
    report_to_user(&parent, message, detail);
    // Looked up at once, with no wait: report_to_user() has to return while its box is still open,
    // not block until it is closed.
    auto* box = visible_top_level<QMessageBox>();
    QVERIFY(box);
    // The format is checked on the box and on its inner label because text() returns the string as
    // it was set, whatever the format, and so could not reveal markup being rendered.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QVERIFY(message_label(*box));
    QCOMPARE(message_label(*box)->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), message);
    // The detail is kept apart, behind the details button.
    QCOMPARE(box->detailedText(), detail);
    box->close();
}

void OutsideTextTest::aFileThatIsNoPictureIsToldInWordsWithItsNameAsItIs()
{
    const QString name = path(QStringLiteral("<h1>ЖИРНЫЙ.jpg"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The suffix promises a picture but the content is words, so the refusal has to come from
    // reading the file.
    file.write("these are words, not pixels\n");
    file.close();
    ProgramOptions options;
    options.pictures = {name.toStdString()};
    start(std::move(options));

    // The refusal arrives through the event loop some time after start(), hence the retrying
    // check.
    QTRY_VERIFY(visible_top_level<QMessageBox>());
    const QMessageBox* box = visible_top_level<QMessageBox>();
    QCOMPARE(message_label(*box)->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), QStringLiteral("Не удалось открыть изображение: %1: файл не является изображением "
                                         "в поддерживаемом формате").arg(name));
    // The decoder's words, in the detail alone.
    QVERIFY2(box->detailedText().startsWith(name + QStringLiteral(": ")), qPrintable(box->detailedText()));
    // Skips the name and the two characters of ": ", leaving only the decoder's own words.
    const QString words = box->detailedText().mid(name.size() + 2);
    QVERIFY(!words.isEmpty());
    QVERIFY2(!box->text().contains(words), qPrintable(box->text()));
}

void OutsideTextTest::thePictureNameAndItsTooltipShowTheNameAsItIs()
{
    // The tags have no closing partner, since a file name cannot hold "/". The "&amp;" would turn
    // into "&" if the name were read as HTML without escaping.
    const QString name = path(QStringLiteral("<h1>ЖИРНЫЙ &amp; <b>фото.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(name, "PNG"));
    ProgramOptions options;
    options.pictures = {name.toStdString()};
    start(std::move(options));

    // path() is waited for rather than text(), which may be shortened to fit the label.
    QTRY_COMPARE(menu_->name_label()->path(), name);
    // Shown as written, whole or shortened in the middle ("…"), never as markup.
    const QString shown = menu_->name_label()->text();
    QVERIFY2(shown == name || (shown.contains(QChar(0x2026)) && shown.endsWith(QStringLiteral("фото.png"))),
             qPrintable(shown));
    QCOMPARE(menu_->name_label()->textFormat(), Qt::PlainText);
    // A tooltip has no format property and Qt guesses its format, so the check goes through
    // as_shown() rather than comparing the raw string.
    QCOMPARE(as_shown(menu_->name_label()->toolTip()), name);
    QVERIFY(!visible_top_level<QMessageBox>());
}

QTEST_MAIN(OutsideTextTest)
#include "outside_text_test.moc"
