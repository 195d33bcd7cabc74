#include "application/window_surface_warmup.h"

#include <QBackingStore>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "platform/page_prefault.h"

namespace vantrel {

namespace {

// The size the window's first paint will have, as far as it can be known
// before the window manager has placed it: a maximised or full-screen
// window's frame fills its screen's free area or the whole screen, and the
// window inside the frame is no larger.
QSize size_to_be_painted(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen && window.isFullScreen())
        return screen->geometry().size();
    if (screen && window.isMaximized())
        return screen->availableGeometry().size();
    return window.size();
}

}  // namespace

std::jthread warm_up_window_surface(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (!store || !store->size().isEmpty())
        return {};
    const QSize size = size_to_be_painted(window);
    if (size.isEmpty())
        return {};
    store->resize(size);
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (!image || image->isNull())
        return {};
    // constBits never copies the image.
    void* pixels = const_cast<uchar*>(image->constBits());
    const auto bytes = static_cast<std::size_t>(image->sizeInBytes());
    return std::jthread([pixels, bytes] { prefault_for_writing(pixels, bytes); });
}

}  // namespace vantrel
