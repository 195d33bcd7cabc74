#include "widgets/desktop_opener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace vantrel {

namespace {

// Whether a freedesktop.org desktop names an application for the kind of
// file; where it can't be asked, it is left to the open action to say.
bool desktop_has_viewer(const QUrl& url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString xdg_mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdg_mime.isEmpty() || !url.isLocalFile())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
    QProcess query;
    query.start(xdg_mime, {QStringLiteral("query"), QStringLiteral("default"), type});
    // A quick lookup in a few files; never wait long on it.
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished(500);
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(url);
    return true;
#endif
}

}  // namespace

bool open_with_desktop(const QUrl& url)
{
    return desktop_has_viewer(url) && QDesktopServices::openUrl(url);
}

}  // namespace vantrel
