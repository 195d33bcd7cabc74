// The window when it is not maximised, Qt's own texts in the interface's
// language, and the folder the upload dialog opens in.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "application/window_geometry.h"
#include "tests/widgets/widget_test_support.h"

using namespace vantrel;

namespace {

// What a Qt text reads in the language now installed.
QString qt_cancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Opens the workspace's upload dialog, notes the folder it shows and
// answers it with `choose` (an empty path cancels).
struct DialogVisit {
    QString folder;
    std::optional<std::string> chosen;
};
DialogVisit visit_upload_dialog(MenuPage& menu, const QString& choose)
{
    DialogVisit visit;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QFileDialog* dialog = visible_top_level<QFileDialog>();
        if (!dialog)
            return;
        poll.stop();
        visit.folder = dialog->directory().absolutePath();
        if (choose.isEmpty()) {
            dialog->reject();
        } else {
            choose_in_file_dialog(*dialog, choose);
        }
    });
    poll.start();
    visit.chosen = menu.choose_picture_file();
    return visit;
}

}  // namespace

class WindowAndDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR)));
        QVERIFY(home_.isValid());
        // A Pictures folder of the test's own, named the way the desktop
        // names it (~/.config/user-dirs.dirs).
        QVERIFY(QDir(home_.path()).mkpath(QStringLiteral("config")));
        QVERIFY(QDir(home_.path()).mkpath(QStringLiteral("Снимки")));
        QVERIFY(QDir(home_.path()).mkpath(QStringLiteral("elsewhere")));
        QFile dirs(home_.filePath(QStringLiteral("config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Снимки\"\n");
        dirs.close();
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        QFile::copy(QStringLiteral("pics/flower.jpg"), home_.filePath(QStringLiteral("elsewhere/f.jpg")));
    }

    void restoredGeometryIsFourFifthsOfTheScreenCentred_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1600x900") << QRect(0, 0, 1600, 900) << QRect(160, 90, 1280, 720);
        QTest::newRow("with a panel") << QRect(0, 30, 1920, 1050) << QRect(192, 135, 1536, 840);
        QTest::newRow("second screen") << QRect(1920, 0, 1366, 768) << QRect(2057, 77, 1092, 614);
        QTest::newRow("tiny") << QRect(0, 0, 1, 1) << QRect(0, 0, 1, 1);
    }
    void restoredGeometryIsFourFifthsOfTheScreenCentred()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(restored_geometry(available), expected);
    }

    // The size the window manager gives back when the maximised window is
    // restored (the end-to-end suite restores it under a real one); not the
    // few hundred pixels the layout alone would ask for.
    void theWindowsNormalGeometryIsFourFifthsOfTheScreen()
    {
        VantrelApp app;
        QVERIFY(app.windowState() & Qt::WindowMaximized);
        const QRect screen = app.screen()->availableGeometry();
        QCOMPARE(app.normalGeometry(), restored_geometry(screen));
        QCOMPARE(app.geometry(), restored_geometry(screen));
    }

    void qtTextsFollowTheLanguageToggle()
    {
        VantrelApp app;
        QVERIFY2(app.qt_texts().russian_available(), "Qt's Russian translations are not installed");
        QCOMPARE(qt_cancel(), QStringLiteral("Отмена"));
        title_button(app, 5)->click();  // "English"
        QCOMPARE(app.session().english, 1);
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
        title_button(app, 5)->click();  // "Русский"
        QCOMPARE(qt_cancel(), QStringLiteral("Отмена"));
    }

    void uploadDialogOpensInPicturesThenWhereTheLastFileCameFrom()
    {
        VantrelApp app;
        MenuPage& menu = *menu_page(app);
        const QString pictures = QDir(home_.filePath(QStringLiteral("Снимки"))).absolutePath();
        const QString elsewhere = QDir(home_.filePath(QStringLiteral("elsewhere"))).absolutePath();

        DialogVisit visit = visit_upload_dialog(menu, QString());
        QCOMPARE(visit.folder, pictures);
        QVERIFY(!visit.chosen);
        // A cancelled dialog leaves the folder as it was.
        visit = visit_upload_dialog(menu, elsewhere + QStringLiteral("/f.jpg"));
        QCOMPARE(visit.folder, pictures);
        QVERIFY(visit.chosen);
        QCOMPARE(QString::fromStdString(*visit.chosen), elsewhere + QStringLiteral("/f.jpg"));
        visit = visit_upload_dialog(menu, QString());
        QCOMPARE(visit.folder, elsewhere);
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(WindowAndDialogsTest)
#include "window_and_dialogs_test.moc"
