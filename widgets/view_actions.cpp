/*
 * Creates the keyboard actions for zooming, fitting and numbering, and passes each on to the page.
 * The page and its workspace hold the state; show_state copies the numbers' visibility back into
 * the check mark, and set_language replaces the four texts.
 */
#include "widgets/view_actions.h"

#include <QAction>
#include <QKeySequence>

#include "widgets/keyboard_canvas.h"
#include "widgets/menu_page.h"
#include "widgets/page_action.h"
#include "workspace/workspace.h"

namespace vantrel {

namespace {

// Ctrl with a key of the number pad.
QKeySequence on_keypad(Qt::Key key)
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key));
}

}  // namespace

ViewActions::ViewActions(MenuPage& page, KeyboardCanvas& canvas) : QObject(&page), page_(page), canvas_(canvas)
{
    // "=" is "+" without Shift on most layouts; both, and the keypad's.
    zoom_in_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal),
                            on_keypad(Qt::Key_Plus)});
    connect(zoom_in_, &QAction::triggered, this, [this] { zoom(ZoomView::kStep); });
    zoom_out_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_Minus),
                             on_keypad(Qt::Key_Minus)});
    // The reciprocal of the zoom-in factor, so that one step in and one step out multiply to 1.
    connect(zoom_out_, &QAction::triggered, this, [this] { zoom(1.0 / ZoomView::kStep); });
    fit_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_0), on_keypad(Qt::Key_0)});
    connect(fit_, &QAction::triggered, this, [this] { page_.fit_canvas(); });
    numbers_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)});
    numbers_->setCheckable(true);
    // Connected to triggered, not toggled: the setChecked call in show_state emits only toggled,
    // so correcting the check mark doesn't flip the numbers again.
    connect(numbers_, &QAction::triggered, this, [this] { page_.toggle_marker_numbers(); });
    // Comes last because it sets texts on all four actions, which must exist by then.
    set_language(page_.english());
}


void ViewActions::zoom(double factor)
{
    // The anchor is asked for at each step, since the crosshair may have moved since the last one.
    const CanvasPixel at = canvas_.zoom_anchor();
    page_.zoom_canvas(factor, at.x, at.y);
}

void ViewActions::set_language(bool english)
{
    const auto text = [english](const char* russian, const char* english_text) {
        return QString::fromUtf8(english ? english_text : russian);
    };
    zoom_in_->setText(text("Увеличить", "Zoom in"));
    zoom_out_->setText(text("Уменьшить", "Zoom out"));
    fit_->setText(text("Показать снимок целиком", "Show the whole picture"));
    numbers_->setText(text("Номера точек", "Point numbers"));
}

void ViewActions::show_state()
{
    const Workspace& workspace = page_.workspace();
    const bool shown = workspace.marker_numbers().shown(workspace.chain().size(), workspace.view().zoomed());
    if (numbers_->isChecked() != shown)
        numbers_->setChecked(shown);
}

}  // namespace vantrel
