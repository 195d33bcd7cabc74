#include "application/first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vantrel {

namespace {

// Watches every event until the first paint of the widget or a child; it
// belongs to the widget, so it goes with it if that never happens.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget* widget, std::function<void()> then)
        : QObject(widget), widget_(widget), then_(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == widget_ || widget_->isAncestorOf(static_cast<QWidget*>(watched)))) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, widget_, std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> then_;
};

}  // namespace

void after_first_paint(QWidget* widget, std::function<void()> then)
{
    new FirstPaintWatcher(widget, std::move(then));
}

}  // namespace vantrel
