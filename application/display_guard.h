#pragma once

namespace vantrel {

// Held while the QApplication is being made. Qt reports a display it can't
// open with a few warnings and then a fatal message, after which it aborts
// (a core dump). Meanwhile Qt's messages are held back; on the fatal one the
// program prints unopenable_display_message, with Qt's first warning as the
// reason, and exits with status 1. release(), or the end of the guard,
// restores Qt's message handling and passes the held messages on.
class DisplayOpenGuard {
public:
    explicit DisplayOpenGuard(bool russian);
    ~DisplayOpenGuard();
    DisplayOpenGuard(const DisplayOpenGuard&) = delete;
    DisplayOpenGuard& operator=(const DisplayOpenGuard&) = delete;

    void release();

private:
    bool released_ = false;
};

}  // namespace vantrel
