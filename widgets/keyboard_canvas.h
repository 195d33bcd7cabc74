#pragma once

#include <functional>
#include <utility>

#include "widgets/canvas_view.h"
#include "workspace/crosshair.h"

namespace vantrel {

class Workspace;

// The canvas as the keyboard uses it. It takes focus with Tab (not with a
// click, so the mouse's way of working looks as it always did) and then
// shows a focus frame and a crosshair. The arrow keys move the crosshair a
// canvas pixel (with Shift ten); Enter or Space places a point there as a
// click on that pixel would, Shift with Enter or Space puts it into the
// chain as a Shift+click would, and Delete removes the point nearest to it as
// a right click on its marker would. Frame and crosshair are painted over the
// display list, never put in it, so a snapshot or a saved picture has
// neither. They show when Tab brings the focus or a key is used on the
// canvas, not when a page switch gives it the focus; a click moves the
// crosshair to the clicked pixel and hides them (they would cover the
// marker just placed) until a key is used or Tab comes back; when the canvas changes
// size the crosshair stays over the same feature of the picture.
//
// Zoomed in, the crosshair moves in window pixels, and at the window's edge
// the view follows it. Space held with the pointer over a zoomed canvas pans
// with the left button (wherever the keyboard's focus is, so a button that
// has it is not pressed); Space released without a drag still places a
// point when the canvas has the focus.
class KeyboardCanvas : public CanvasView {
    Q_OBJECT
public:
    KeyboardCanvas(Workspace& workspace, QWidget* parent = nullptr);

    // A point for the pixel under the crosshair (Enter or Space).
    std::function<void(int x, int y)> on_place_point;
    // A point for that pixel put into the nearest segment (Shift+Enter).
    std::function<void(int x, int y)> on_insert_point;
    // The point nearest the crosshair to be deleted (Delete).
    std::function<void(int x, int y)> on_delete_point;

    // Keeps the window pixel (x, y), which may lie outside the window, in
    // view by panning, `margin` pixels inside the edge (the crosshair's
    // following).
    std::function<void(int x, int y, int margin)> on_follow;

    CanvasPixel crosshair() const;
    // The crosshair moved to a window pixel (kept on the canvas).
    void put_crosshair(CanvasPixel at);
    // Where the keyboard would zoom: the crosshair while the keyboard is in
    // use on the canvas, else the window's middle.
    CanvasPixel zoom_anchor() const;
    // Whether the last mouse press was a right press on a marker (it deleted
    // the point, and opens no menu); asking forgets it.
    bool take_right_press_on_marker() { return std::exchange(right_press_on_marker_, false); }

    // Also watches the application's keys for Space while the canvas is
    // zoomed.
    void sync() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move_crosshair(int dx, int dy);
    void paint_focus(QPainter& painter) const;

    const Workspace& workspace_;
    Crosshair crosshair_;
    bool pointer_last_ = false;  // the mouse, not a key, was used on the canvas last
    bool space_pans_ = false;    // Space is held for panning
    bool watching_keys_ = false;  // filtering the application's events for Space
    bool right_press_on_marker_ = false;
};

}  // namespace vantrel
