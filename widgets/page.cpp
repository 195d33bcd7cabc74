/*
 * Defines the map of pages by name and the base widget, which turns itself white.
 */
#include "widgets/page.h"

#include "widgets/look.h"
#include "widgets/page_registry.h"

namespace vantrel {

std::map<QString, Page*> gl_frames;

Page::Page(QWidget* parent, PageHost& controller_window)
    : QWidget(parent), controller(controller_window)
{
    make_white(this);
}

}  // namespace vantrel
