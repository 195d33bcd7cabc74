// A picture being decoded does not hold the window up: the busy cursor
// shows, the tick and the canvas's repaints go on and clicks still add
// points, and the picture appears once it is decoded. A second request
// while one is decoded replaces it. A pipe is refused with a message.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "widget_test_support.h"
#include "widgets/canvas_view.h"
#include "pictures/decode_executor.h"
#include "widgets/menu_page.h"

using namespace vantrel;

namespace {

// Decodes on a worker thread, but only once the test lets it.
class GatedExecutor : public DecodeExecutor {
public:
    ~GatedExecutor() override { open(); }
    void submit(DecodeJob job) override
    {
        worker_.submit([this, job = std::move(job)](std::stop_token stop) {
            std::unique_lock guard(lock_);
            opened_.wait(guard, [this] { return open_; });
            guard.unlock();
            job(std::move(stop));
        });
    }
    void open()
    {
        {
            const std::scoped_lock guard(lock_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable opened_;
    bool open_ = false;
    WorkerThreadExecutor worker_;  // last: joined before the gate goes
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QPushButton* button_with_text(QWidget* page, const QString& text)
{
    for (auto* button : page->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

bool busy_cursor_shown()
{
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

}  // namespace

class PictureOpeningTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(VANTREL_DATA_DIR))); }

    void theWindowGoesOnWhileAPictureIsDecoded()
    {
        VantrelApp app;
        QVERIFY(show_exposed(app, QSize(1280, 800)));
        QTest::mouseClick(title_button(app, 2), Qt::LeftButton);
        auto* menu = menu_page(app);
        QTRY_COMPARE(app.current_page(), static_cast<Page*>(menu));
        Workspace& workspace = menu->workspace();
        const auto gate = std::make_shared<GatedExecutor>();
        workspace.set_decode_executor(gate);
        QPushButton* next = button_with_text(menu, QStringLiteral(">"));
        QVERIFY(next);
        PaintCounter painted;
        menu->canvas_view()->installEventFilter(&painted);

        const auto& names = workspace.catalogue().img_names();
        const int start = workspace.catalogue().counter();
        const QString shown_before = menu->name_label()->text();
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(workspace.picture_pending());
        QVERIFY(busy_cursor_shown());
        QCOMPARE(menu->name_label()->text(), shown_before);

        // The tick runs, a click adds a point and the canvas repaints it.
        const int ticks = menu->ticks_run();
        QTRY_VERIFY(menu->ticks_run() > ticks + 5);
        const int paints = painted.paints;
        const QSize canvas = menu->canvas_view()->size();
        QTest::mouseClick(menu->canvas_view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(canvas.width() / 3, canvas.height() / 2));
        QCOMPARE(workspace.chain().points().size(), std::size_t(1));
        QTRY_VERIFY(painted.paints > paints);
        QVERIFY(workspace.picture_pending());

        // A second step while the first is still being decoded replaces it.
        QTest::mouseClick(next, Qt::LeftButton);
        const int target = (start + 2) % static_cast<int>(names.size());
        QCOMPARE(workspace.catalogue().counter(), target);
        gate->open();
        QTRY_VERIFY(!workspace.picture_pending());
        QCOMPARE(menu->name_label()->text(),
                 QString::fromStdString(names.at(static_cast<std::size_t>(target))));
        QVERIFY(!busy_cursor_shown());
        QVERIFY(workspace.chain().points().empty());  // a step clears the chain
        QCOMPARE(workspace.picture().img()->width, canvas.width());
        QVERIFY(!visible_top_level<QMessageBox>());
    }

    void aPipeIsRefusedWithAMessage()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const std::string pipe = (scratch.path() + QStringLiteral("/pipe.jpg")).toStdString();
        QCOMPARE(mkfifo(pipe.c_str(), 0644), 0);
        VantrelApp app;
        QVERIFY(show_exposed(app, QSize(1280, 800)));
        QTest::mouseClick(title_button(app, 2), Qt::LeftButton);
        auto* menu = menu_page(app);
        const QString shown_before = menu->name_label()->text();

        menu->workspace().open_picture(pipe, PictureArrival::upload);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = visible_top_level<QMessageBox>()));
        QVERIFY2(box->text().contains(QStringLiteral("именованный канал")), qPrintable(box->text()));
        QVERIFY(box->text().contains(QString::fromStdString(pipe)));
        box->close();
        QCOMPARE(menu->name_label()->text(), shown_before);
        QVERIFY(!busy_cursor_shown());
        const int ticks = menu->ticks_run();
        QTRY_VERIFY(menu->ticks_run() > ticks);
    }
};

QTEST_MAIN(PictureOpeningTest)
#include "picture_opening_test.moc"
