// The floor under the program's idle CPU: a bare Qt window whose only work is
// the tick the workspace runs while nothing changes there: a repeating
// precise 10 ms timer on a plain object, whose events do nothing.
// bench/cases/50_idle.sh measures its CPU use beside the program's, so that
// the cost of the tick itself is told apart from what the program adds to it.
#include <QApplication>
#include <QBasicTimer>
#include <QObject>
#include <QTimerEvent>
#include <QWidget>

namespace {

class IdleTick final : public QObject {
public:
    IdleTick() { timer_.start(10, Qt::PreciseTimer, this); }

protected:
    void timerEvent(QTimerEvent*) override {}

private:
    QBasicTimer timer_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    IdleTick tick;
    return QApplication::exec();
}
