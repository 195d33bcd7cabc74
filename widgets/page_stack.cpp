/*
 * Keeps hidden pages at the cell's size and laid out, which Qt would put off until they are shown.
 * A resize of the cell, a layout request inside a hidden page and the release of the hold all lead
 * to lay_out_pages_underneath, which does nothing while held. From there lay_out_hidden walks down
 * each hidden page.
 */
#include "widgets/page_stack.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace vantrel {

PageStack::PageStack(QWidget* container) : QStackedLayout(container)
{
    setStackingMode(QStackedLayout::StackOne);
}

void PageStack::add_page(QWidget* holder)
{
    addWidget(holder);
    // A layout inside a hidden page that needs redoing (a widget changed
    // its size) asks for it with a request that Qt ignores while the page
    // is hidden; watch for those requests.
    for (QWidget* widget : holder->findChildren<QWidget*>()) {
        if (widget->layout())
            widget->installEventFilter(this);
    }
    if (holder->layout())
        holder->installEventFilter(this);
}

void PageStack::setGeometry(const QRect& rect)
{
    QStackedLayout::setGeometry(rect);
    // In StackOne mode the base class sizes only the current page.
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        if (page && page != currentWidget())
            page->setGeometry(rect);
    }
    lay_out_pages_underneath();
}

bool PageStack::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isVisible())
            lay_out_pages_underneath();
    }
    return QStackedLayout::eventFilter(watched, event);
}

void PageStack::release_pages_underneath()
{
    if (!held_)
        return;
    held_ = false;
    lay_out_pages_underneath();
}

void PageStack::lay_out_pages_underneath()
{
    if (held_)
        return;
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        if (page && !page->isVisible())
            lay_out_hidden(page);
    }
}

void lay_out_hidden(QWidget* widget)
{
    // Qt sets this attribute when a hidden widget is resized and sends the event on show; clearing
    // it keeps the resize from arriving twice.
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resized);
    }
    if (QLayout* layout = widget->layout())
        layout->activate();
    // Children come after the layout above, which has just given them their sizes. Windows of
    // their own, such as dialogs, are no part of the page.
    for (QObject* child : widget->children()) {
        auto* inner = qobject_cast<QWidget*>(child);
        if (inner && !inner->isWindow())
            lay_out_hidden(inner);
    }
}

}  // namespace vantrel
