/*
 * Shows a path shortened to the label's current width. A new path, a resize and a font change all
 * lead to show_path, which starts from the whole path_, so a label that widens gets back the
 * folders it had cut.
 */
#include "widgets/path_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace vantrel {

QString shortened_path(const QString& path, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // Without a slash this is -1, so name becomes the whole path.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const QString dots(QChar(0x2026));
    // The folders shortened, and at least "…" left of them.
    const int room = width - metrics.horizontalAdvance(name);
    // With a width of 100, a name of 70 and dots of 10, the folders get 30; a name of 95 leaves
    // only 5, so the folders go and the name stands alone.
    if (slash >= 0 && room >= metrics.horizontalAdvance(dots)) {
        const QString folders = metrics.elidedText(path.left(slash + 1), Qt::ElideMiddle, room);
        return (folders.isEmpty() ? dots : folders) + name;
    }
    return metrics.elidedText(name, Qt::ElideMiddle, width);
}

PathLabel::PathLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // The label takes the width its row gives; a long path never widens it.
    setMinimumWidth(1);
}

void PathLabel::set_path(const QString& path)
{
    path_ = path;
    show_path();
}

void PathLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    show_path();
}

void PathLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        show_path();
}

void PathLabel::show_path()
{
    const QString shown = shortened_path(path_, fontMetrics(), contentsRect().width());
    if (shown != text())
        setText(shown);
}

}  // namespace vantrel
