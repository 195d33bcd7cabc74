#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>

#include "startup/command_line.h"
#include "widgets/page_host.h"
#include "widgets/page_registry.h"
#include "widgets/qt_texts.h"
#include "workspace/session_flags.h"

namespace vantrel {

class KeyboardActions;
class Page;
class PageStack;


// The top-level window: one container whose single cell holds the three
// pages stacked; the page on top is the one shown.
class VantrelApp : public QWidget, public PageHost {
    Q_OBJECT
public:
    explicit VantrelApp(ProgramOptions options = {}, QWidget* parent = nullptr);
    ~VantrelApp() override;

    void show_frame(const QString& page_name) override;
    QWidget& host_window() override { return *this; }
    Page* current_page() const;

    std::map<QString, Page*> frames;
    SessionFlags& session() override { return session_; }
    // Qt's own texts, switched with the interface's language.
    QtTexts& qt_texts() override { return qt_texts_; }
    // What the command line asked for (the pictures named on it).
    const ProgramOptions& options() const { return options_; }
    // The keys beyond Tab and the arrows, and the tooltips naming them.
    KeyboardActions& keyboard_actions() override { return *keyboard_actions_; }
    const std::vector<std::filesystem::path>& start_pictures() const override { return options_.pictures; }

protected:
    // Every page may keep the window open (the workspace asks about
    // measurements not exported yet).
    void closeEvent(QCloseEvent* event) override;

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
