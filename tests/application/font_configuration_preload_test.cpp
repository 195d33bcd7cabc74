// The desktop's font configuration is read on a thread of its own before
// any page measures text, Qt's fonts then come out as they would have, and
// nothing is started when a start-up notice means the environment is about
// to change under it.
#include <QFile>
#include <QFontInfo>
#include <QtTest>

#include "application/font_configuration_preload.h"
#include "widgets/look.h"

using namespace vantrel;

namespace {

// fontconfig keeps the font lists it has read as cache files mapped into
// the process.
int mapped_font_caches()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    int caches = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("fontconfig") && line.contains(".cache-"))
            ++caches;
    }
    return caches;
}

}  // namespace

class FontConfigurationPreloadTest : public QObject {
    Q_OBJECT

private slots:
    // First, while nothing in this process has measured text yet.
    void reads_the_configuration_on_its_own_thread()
    {
        QCOMPARE(mapped_font_caches(), 0);
        std::jthread reading = start_reading_font_configuration();
        QVERIFY(reading.joinable());
        QVERIFY(reading.get_id() != std::this_thread::get_id());
        reading.join();
        QVERIFY(mapped_font_caches() > 0);

        // Qt's font database takes the configuration as read: the program's
        // serif face is the metric twin the system has for it.
        const QFontInfo shown(times_font(20));
        QCOMPARE(shown.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(shown.pointSize(), 20);
    }

    void starts_nothing_when_the_environment_is_to_change_data()
    {
        QTest::addColumn<QByteArray>("notice");
        QTest::newRow("X11 start-up notification") << QByteArray("DESKTOP_STARTUP_ID");
        QTest::newRow("Wayland activation") << QByteArray("XDG_ACTIVATION_TOKEN");
    }

    void starts_nothing_when_the_environment_is_to_change()
    {
        QFETCH(QByteArray, notice);
        qputenv(notice.constData(), "vantrel-test_TIME0");
        const std::jthread reading = start_reading_font_configuration();
        qunsetenv(notice.constData());
        QVERIFY(!reading.joinable());
    }
};

QTEST_MAIN(FontConfigurationPreloadTest)
#include "font_configuration_preload_test.moc"
