#include "application/program_application.h"

#include <QTimerEvent>

#include "widgets/tick_timer.h"

namespace vantrel {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    // The exact class, not a cast: this runs for every event of the program.
    if (event->type() == QEvent::Timer && receiver && receiver->metaObject() == &TickTimer::staticMetaObject &&
        static_cast<TickTimer*>(receiver)->deliver(static_cast<QTimerEvent*>(event)))
        return true;
    return QApplication::notify(receiver, event);
}

}  // namespace vantrel
