#pragma once

#include <QWidget>

namespace vantrel {

class PageHost;

// A full-size page of the window. It keeps the window as its controller,
// through which it switches pages, sets the title and closes the window.
class Page : public QWidget {
    Q_OBJECT
public:
    Page(QWidget* parent, PageHost& controller);

    // Switches the page's captions to the language other than the one the
    // language flag names (called by the language toggle before the flag flips).
    virtual void lang() {}

    // Told by the page switch whether the page is now the one on top; the
    // pages underneath stay built and sized but can't be seen.
    virtual void set_on_top(bool /*on_top*/) {}

    // Asked when the window is about to close: false keeps it open (the
    // page has asked the user, who chose to stay).
    virtual bool may_close() { return true; }

protected:
    PageHost& controller;
};

}  // namespace vantrel
