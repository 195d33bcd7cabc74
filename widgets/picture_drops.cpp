/*
 * Turns drops on a widget into a list of local paths. The filter sits on the target and answers
 * the enter, move and drop events itself, so the target's own handlers don't see them; other
 * events pass on. Each of the three asks dropped_files, so a drag without a local file is refused
 * before it is dropped.
 */
#include "widgets/picture_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace vantrel {

namespace {

// Always a copy where the source allows one: a move would have the file
// manager delete the photograph once it is dropped.
void accept_as_copy(QDropEvent* event)
{
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

}  // namespace

std::vector<std::string> dropped_files(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // Two photographs and a web link dropped together give two paths.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

// The target is also the parent, so the filter is deleted with it.
PictureDrops::PictureDrops(QWidget* target, std::function<void(std::vector<std::string>)> on_drop)
    : QObject(target), on_drop_(std::move(on_drop))
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool PictureDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter and move events derive from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (dropped_files(drag->mimeData()).empty()) {
            drag->ignore();
        } else {
            accept_as_copy(drag);
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths = dropped_files(drop->mimeData());
        if (paths.empty()) {
            drop->ignore();
            return true;
        }
        accept_as_copy(drop);
        on_drop_(std::move(paths));
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace vantrel
