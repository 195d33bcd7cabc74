#pragma once

#include <QString>
#include <map>
#include <vector>

class QWidget;

namespace vantrel {

class Page;

// The program's keys beyond Tab and the arrows, and the tooltips that name
// them, in the interface's language:
//   Enter or Space   presses the focused button (every page)
//   F1               opens the theory document (every page)
//   Escape           back to the title page, from the workspace (as its
//                    Menu button: the workspace is reset) or the authors page
//   Ctrl+Enter       Start / Restart in the workspace
//   PageUp/PageDown  previous / next picture in the workspace
// A key works only while its page is on top. The workspace's editing keys
// (upload, undo, redo, copy, save) are named in its tooltips too.
class KeyboardActions {
public:
    // The keys of the pages in `frames`, held by `window`; tooltips in English or Russian.
    KeyboardActions(QWidget& window, const std::map<QString, Page*>& frames, bool english);

    // Every tooltip in the language given.
    void use_language(bool english);

private:
    struct Tip {
        QWidget* widget;
        QString russian, english;
    };
    void tip(QWidget* widget, const QString& russian, const QString& english);

    std::vector<Tip> tips_;
};

}  // namespace vantrel
