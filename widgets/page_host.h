#pragma once

#include <QString>
#include <filesystem>
#include <vector>

class QWidget;

namespace vantrel {

class KeyboardActions;
class QtTexts;
struct SessionFlags;

// What the pages need from the window that holds them: switching pages,
// the window itself (its title, state, closing), the session's flags, Qt's
// own texts and the keys, and the pictures the program was started with.
// The window implements it; the pages know nothing else of it.
class PageHost {
public:
    virtual ~PageHost() = default;

    virtual void show_frame(const QString& page_name) = 0;
    virtual QWidget& host_window() = 0;
    virtual SessionFlags& session() = 0;
    virtual QtTexts& qt_texts() = 0;
    virtual KeyboardActions& keyboard_actions() = 0;
    // The pictures named on the command line, in order.
    virtual const std::vector<std::filesystem::path>& start_pictures() const = 0;
};

}  // namespace vantrel
