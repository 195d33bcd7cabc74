// The program's application hands the tick's own timer events straight to
// the tick, past application-wide event filters; every other event, another
// object's timer and another timer of the tick's own object included, still
// goes the ordinary way.
#include <QtTest>

#include "application/program_application.h"
#include "widgets/tick_timer.h"

using namespace vantrel;

namespace {

// Counts the timer events the application's filters see, per receiver.
class TimerEventWatcher : public QObject {
public:
    QHash<QObject*, int> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++seen[watched];
        return false;
    }
};

class CountingObject : public QObject {
public:
    int timer_events = 0;

protected:
    void timerEvent(QTimerEvent*) override { ++timer_events; }
};

}  // namespace

class ProgramApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void theTicksOwnTimerEventsGoStraightToTheTick()
    {
        TimerEventWatcher watcher;
        qApp->installEventFilter(&watcher);
        int ticks = 0;
        TickTimer tick(1, [&ticks] { ++ticks; });
        CountingObject plain;
        plain.startTimer(1);
        tick.arm();
        QTRY_VERIFY(ticks >= 5 && plain.timer_events >= 5);
        qApp->removeEventFilter(&watcher);
        // The tick ran without its events passing the filters; the other
        // object's events passed them on their way to it.
        QCOMPARE(watcher.seen.value(&tick), 0);
        QVERIFY(watcher.seen.value(&plain) >= plain.timer_events);
    }

    void anotherTimerOnTheTicksObjectIsNotATick()
    {
        TimerEventWatcher watcher;
        qApp->installEventFilter(&watcher);
        int ticks = 0;
        TickTimer tick(1, [&ticks] { ++ticks; });
        tick.startTimer(1);  // a timer of the object's own, not the tick's
        QTRY_VERIFY(watcher.seen.value(&tick) >= 5);
        QCOMPARE(ticks, 0);
        tick.arm();
        QTRY_VERIFY(ticks >= 3);
        tick.rest();
        const int rested_at = ticks;
        QTest::qWait(30);
        QCOMPARE(ticks, rested_at);
        qApp->removeEventFilter(&watcher);
    }
};

int main(int argc, char* argv[])
{
    ProgramApplication application(argc, argv);
    ProgramApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "program_application_test.moc"
