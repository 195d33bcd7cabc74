// Start-up as main() runs it: the pages are built, and the title page is
// painted, without loading the picture decoder's libraries; they are loaded
// in the background once it has been painted.
#include <QDir>
#include <QtTest>

#include <link.h>

#include <cstring>
#include <thread>

#include "application/early_start.h"
#include "application/first_paint.h"
#include "application/vantrel_app.h"
#include "tests/widgets/widget_test_support.h"

using namespace vantrel;

namespace {

bool libvips_loaded()
{
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libvips"))
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

}  // namespace

class StartupSequenceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void buildsAndPaintsBeforeLoadingTheDecoder()
    {
        QVERIFY(!libvips_loaded());
        std::jthread prefetch = start_picture_prefetch();
        std::jthread preload;
        VantrelApp window;
        // The default picture and the credit photographs were taken from
        // the prefetch, not decoded through the decoder.
        QVERIFY(!libvips_loaded());
        auto* menu = menu_page(window);
        QCOMPARE(menu->workspace().picture().source_img()->width, 1280);

        bool painted = false;
        bool loaded_at_paint = true;
        after_first_paint(&window, [&] {
            painted = true;
            loaded_at_paint = libvips_loaded();
            preload = start_decoder_preload();
        });
        window.show();
        QTRY_VERIFY(painted);
        QVERIFY(!loaded_at_paint);
        preload.join();
        QVERIFY(libvips_loaded());
    }
};

QTEST_MAIN(StartupSequenceTest)
#include "startup_sequence_test.moc"
