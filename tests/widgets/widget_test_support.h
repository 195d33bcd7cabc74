#pragma once

// Small helpers shared by the widget tests.

#include <QApplication>
#include <QWidget>

// The visible top-level window of the given kind (a message box, a file
// dialog), or nothing.
template <typename Window>
Window* visible_top_level()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<Window*>(widget);
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}
