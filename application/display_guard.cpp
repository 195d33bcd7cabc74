#include "application/display_guard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "startup/display_check.h"

namespace vantrel {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt's message handler is a plain function, so the guard in force keeps its
// state here; there is at most one (it is made once, in run_program).
struct GuardState {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    bool russian = false;
};

GuardState& guard_state()
{
    static GuardState state;
    return state;
}

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    GuardState& state = guard_state();
    std::lock_guard lock(state.mutex);
    if (type != QtFatalMsg) {
        state.held.push_back({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    // Qt's first warning says what went wrong ("could not connect to
    // display :5"); the fatal message itself only suggests reinstalling.
    const QString reason = state.held.empty() ? text : state.held.front().text;
    const std::string line =
        unopenable_display_message(display_environment(), reason.toStdString(), state.russian);
    std::fputs(line.c_str(), stderr);
    std::_Exit(1);
}

}  // namespace

DisplayOpenGuard::DisplayOpenGuard(bool russian)
{
    GuardState& state = guard_state();
    std::lock_guard lock(state.mutex);
    state.held.clear();
    state.russian = russian;
    state.previous = qInstallMessageHandler(&hold_message);
}

DisplayOpenGuard::~DisplayOpenGuard()
{
    release();
}

void DisplayOpenGuard::release()
{
    if (released_)
        return;
    released_ = true;
    GuardState& state = guard_state();
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(state.mutex);
        qInstallMessageHandler(state.previous);
        held.swap(state.held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace vantrel
