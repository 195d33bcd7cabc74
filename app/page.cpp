/*
 * Common base of the pages: a white widget that knows its controlling window.
 */
#include "app/page.h"

#include "app/look.h"

namespace vantrel {

Page::Page(QWidget* parent, VantrelApp& controller_window)
    : QWidget(parent), controller(controller_window)
{
    make_white(this);
}

}  // namespace vantrel
