#pragma once

#include <QBasicTimer>
#include <QObject>
#include <functional>

class QTimerEvent;

namespace vantrel {

// The workspace's tick: a repeating precise timer on a plain object of its
// own. Between ticks that find nothing to do it stays armed, so an idle
// workspace does not register a new timer with the event loop every 10 ms.
// Its events concern no event filter, no gesture and no widget, so the
// program's application hands them straight to deliver() (ProgramApplication);
// under a plain QApplication they take the ordinary way to the same place.
class TickTimer final : public QObject {
    Q_OBJECT

public:
    explicit TickTimer(int interval_ms, std::function<void()> on_tick);

    bool armed() const { return timer_.isActive(); }
    // Arms the timer, or re-arms it: the next tick comes one interval from now.
    void arm() { timer_.start(interval_ms_, Qt::PreciseTimer, this); }
    void rest() { timer_.stop(); }

    // Runs the tick for this timer's own event; false for any other.
    bool deliver(QTimerEvent* event);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    const int interval_ms_;
    std::function<void()> on_tick_;
    QBasicTimer timer_;
};

}  // namespace vantrel
