// The floor under the program's idle CPU: a bare Qt window whose only work is
// the same 10 ms one-shot timer, re-armed each time it fires, that the
// workspace runs on every page. bench/cases/50_idle.sh measures its CPU use
// beside the program's, so that the cost of the tick itself is told apart
// from what the program adds to it.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QTimer tick;
    tick.setSingleShot(true);
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&tick] { tick.start(); });
    tick.start();
    return QApplication::exec();
}
