#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>

#include "app/command_line.h"
#include "app/qt_texts.h"
#include "workspace/workspace_state.h"

namespace vantrel {

class KeyboardActions;
class Page;
class PageStack;

// The same three pages as the window's registry, reachable from anywhere so
// that the title page's language toggle can switch the other two.
extern std::map<QString, Page*> gl_frames;

// The top-level window: one container whose single cell holds the three
// pages stacked; the page on top is the one shown.
class VantrelApp : public QWidget {
    Q_OBJECT
public:
    explicit VantrelApp(ProgramOptions options = {}, QWidget* parent = nullptr);
    ~VantrelApp() override;

    void show_frame(const QString& page_name);
    Page* current_page() const;

    std::map<QString, Page*> frames;
    SessionFlags& session() { return session_; }
    // Qt's own texts, switched with the interface's language.
    QtTexts& qt_texts() { return qt_texts_; }
    // What the command line asked for (the pictures named on it).
    const ProgramOptions& options() const { return options_; }
    // The keys beyond Tab and the arrows, and the tooltips naming them.
    KeyboardActions& keyboard_actions() { return *keyboard_actions_; }

private:
    ProgramOptions options_;
    SessionFlags session_;
    QtTexts qt_texts_;
    std::unique_ptr<KeyboardActions> keyboard_actions_;
    std::map<Page*, QWidget*> holders_;  // what the stack holds for each page
    QWidget* container_ = nullptr;
    PageStack* stack_ = nullptr;
};

}  // namespace vantrel
