/*
 * Runs the callback on the timer's own events and leaves others to QObject.
 */
#include "widgets/tick_timer.h"

#include <QTimerEvent>
#include <utility>

namespace vantrel {

TickTimer::TickTimer(int interval_ms, std::function<void()> on_tick)
    : interval_ms_(interval_ms), on_tick_(std::move(on_tick))
{
}

bool TickTimer::deliver(QTimerEvent* event)
{
    // After rest() the id is 0, so a late event runs no tick.
    if (event->timerId() != timer_.timerId())
        return false;
    on_tick_();
    return true;
}

void TickTimer::timerEvent(QTimerEvent* event)
{
    if (!deliver(event))
        QObject::timerEvent(event);
}

}  // namespace vantrel
