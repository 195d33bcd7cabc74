#pragma once

#include <QObject>

class QAction;

namespace vantrel {

class MenuPage;
class KeyboardCanvas;

// Zooming the workspace's canvas from the keyboard and its context menu:
// Ctrl+= (Ctrl++) zooms in and Ctrl+- out by one step, around the
// keyboard's crosshair while the keyboard is in use on the canvas, else
// around the window's middle; Ctrl+0 shows the whole picture. The
// shortcuts work while the workspace is shown.
class ZoomActions : public QObject {
    Q_OBJECT
public:
    ZoomActions(MenuPage& page, KeyboardCanvas& canvas);

    QAction* zoom_in_action() const { return zoom_in_; }
    QAction* zoom_out_action() const { return zoom_out_; }
    QAction* fit_action() const { return fit_; }

    void set_language(bool english);

private:
    QAction* make_action(const QList<QKeySequence>& keys);
    void zoom(double factor);

    MenuPage& page_;
    KeyboardCanvas& canvas_;
    QAction* zoom_in_ = nullptr;
    QAction* zoom_out_ = nullptr;
    QAction* fit_ = nullptr;
};

}  // namespace vantrel
