// Start-up as main() runs it: the pages are built and the title page is
// painted without loading the picture decoder's libraries (some eighty, and
// a third of the program's memory); entering the workspace shows its first
// picture without them, and loads the quick decoder off the window's
// thread, with which the lesson's JPEG and PNG pictures open without them.
// Qt PDF is loaded only when the program first shows the theory itself.
#include <QDir>
#include <QtTest>

#include <thread>

#include "application/early_start.h"
#include "application/first_paint.h"
#include "application/vantrel_app.h"
#include "tests/support/loaded_libraries.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/document_window.h"
#include "widgets/start_page.h"

using namespace vantrel;
using vantrel::testing::library_loaded;

namespace {

bool libvips_loaded()
{
    return library_loaded("libvips");
}

}  // namespace

class StartupSequenceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void paintsTheTitlePageAndEntersBeforeLoadingTheDecoder()
    {
        QVERIFY(!libvips_loaded());
        std::jthread prefetch = start_picture_prefetch();
        VantrelApp window;
        // The default picture and the credit photographs were taken from
        // the prefetch, not decoded through the decoder.
        QVERIFY(!libvips_loaded());
        auto* menu = menu_page(window);
        QCOMPARE(menu->workspace().picture().source_img()->width, 1280);

        bool painted = false;
        bool loaded_at_paint = true;
        bool pdf_at_paint = true;
        after_first_paint(&window, [&] {
            painted = true;
            loaded_at_paint = libvips_loaded();
            pdf_at_paint = library_loaded("libQt6Pdf");
        });
        window.show();
        QTRY_VERIFY(painted);
        QVERIFY(!loaded_at_paint);
        QVERIFY(!pdf_at_paint);

        // The workspace's first picture is the prefetched default one,
        // stretched to the canvas without it; the quick decoder loads behind
        // it, ready for the first picture the student opens, and the
        // lesson's JPEG and PNG pictures open without libvips.
        title_button(window, 2)->click();  // "Запуск"
        QTRY_COMPARE(window.session().costil, 2);
        QCOMPARE(menu->workspace().picture().img()->width, menu->canvas_view()->width());
        QTRY_VERIFY(library_loaded("libvantrel_quick_decoder"));
        for (const char* name : {"pics/tree_rings.jpg", "pics/river_stones.png"}) {
            menu->workspace().open_picture(name, PictureArrival::upload);
            QTRY_VERIFY(!menu->workspace().picture_pending());
            QCOMPARE(menu->workspace().picture().img_name().value_or(std::string()), std::string(name));
            QCOMPARE(menu->workspace().picture().source_img()->width, 1280);
        }
        QVERIFY(!libvips_loaded());
    }

    void loadsQtPdfWhenTheTheoryIsFirstShownInTheProgram()
    {
        VantrelApp window;
        auto* start = static_cast<StartPage*>(window.frames.at(QStringLiteral("StartPage")));
        start->document_opener = [](const QUrl&) { return false; };
        QVERIFY(!library_loaded("libQt6Pdf"));
        QVERIFY(start->open_file(QStringLiteral("theory.pdf")));
        QVERIFY(library_loaded("libQt6Pdf"));
        QVERIFY(start->document_window()->page_count() > 0);
        start->document_window()->close();
    }
};

QTEST_MAIN(StartupSequenceTest)
#include "startup_sequence_test.moc"
