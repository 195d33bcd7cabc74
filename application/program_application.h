#pragma once

#include <QApplication>

namespace vantrel {

// The program's QApplication. While the workspace is shown its tick wakes
// the program a hundred times a second, and most of what an application
// does with an event (application-wide event filters, the gesture manager
// that scroll areas bring, the widget checks) concerns no tick: the tick's
// own timer events go straight to it, every other event as Qt delivers it.
class ProgramApplication final : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vantrel
