#pragma once

#include <QUrl>

namespace vantrel {

// Opens a file with the desktop's own viewer for its kind, through the
// platform's open action. False when the desktop says it has no viewer for
// it (on a freedesktop.org desktop, xdg-mime names none), so that the
// caller can show it another way.
bool open_with_desktop(const QUrl& url);

}  // namespace vantrel
