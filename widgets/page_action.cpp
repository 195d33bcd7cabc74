/*
 * Makes an action that its owner deletes, while adding it to the page is what lets its shortcuts
 * fire.
 */
#include "widgets/page_action.h"

#include <QAction>
#include <QWidget>

namespace vantrel {

QAction* page_action(QObject* owner, QWidget& page, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(owner);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    page.addAction(action);
    return action;
}

}  // namespace vantrel
