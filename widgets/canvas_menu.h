#pragma once

#include <QList>

class QAction;

namespace vantrel {

class KeyboardCanvas;

// The canvas's context menu: the actions given (zooming, turning the
// picture, numbering the markers). A right click on a marker deletes its
// point as it always has and opens no menu; anywhere else it opens the menu
// at the pointer. The keyboard's menu key or Shift+F10 opens it at the
// crosshair.
void offer_canvas_menu(KeyboardCanvas& canvas, const QList<QAction*>& actions);

}  // namespace vantrel
