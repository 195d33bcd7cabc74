#pragma once

#include <QObject>

class QAction;

namespace vantrel {

class MenuPage;
class KeyboardCanvas;

// How the workspace's canvas is shown, from the keyboard and its context
// menu: Ctrl+= (Ctrl++) zooms in and Ctrl+- out by one step, around the
// keyboard's crosshair while the keyboard is in use on the canvas, else
// around the window's middle; Ctrl+0 shows the whole picture; Ctrl+Shift+N
// shows or hides the markers' numbers (checked while they show). The
// shortcuts work while the workspace is shown.
class ViewActions : public QObject {
    Q_OBJECT
public:
    ViewActions(MenuPage& page, KeyboardCanvas& canvas);

    QAction* zoom_in_action() const { return zoom_in_; }
    QAction* zoom_out_action() const { return zoom_out_; }
    QAction* fit_action() const { return fit_; }
    QAction* numbers_action() const { return numbers_; }

    // The numbers action's check mark follows the workspace.
    void show_state();

    void set_language(bool english);

private:
    void zoom(double factor);

    MenuPage& page_;
    KeyboardCanvas& canvas_;
    QAction* zoom_in_ = nullptr;
    QAction* zoom_out_ = nullptr;
    QAction* fit_ = nullptr;
    QAction* numbers_ = nullptr;
};

}  // namespace vantrel
