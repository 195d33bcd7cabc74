#pragma once

#include <QList>
#include <QKeySequence>

class QAction;
class QObject;
class QWidget;

namespace vantrel {

// An action of a page, owned by `owner`, with its shortcuts: they work
// while the page is the one shown, whichever of its widgets has the focus,
// if any, and a context menu offering it shows them.
QAction* page_action(QObject* owner, QWidget& page, const QList<QKeySequence>& keys);

}  // namespace vantrel
