#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "widgets/caption_table.h"
#include "widgets/page.h"

class QLabel;
class QPushButton;

namespace vantrel {

class DocumentWindow;

// The title page: logo, maker, title and the five large buttons.
class StartPage : public Page {
    Q_OBJECT
public:
    StartPage(QWidget* parent, PageHost& controller);

    void start();
    void theory();
    void authors();
    void lang() override;  // the language toggle
    void exit_button();

    // Hands a file (relative to the working directory) to the desktop's
    // viewer, or shows it in a window of the program's own where the desktop
    // has none; reports a missing file, or one neither can show. Returns
    // whether it is shown.
    bool open_file(const QString& filename);

    // How documents are opened: the desktop's standard opener by default,
    // which starts the viewer without a shell and without waiting for it.
    std::function<bool(const QUrl&)> document_opener;
    // The program's own view of a document, once one has been needed.
    DocumentWindow* document_window() const { return document_window_; }

    const CaptionTable& captions() const { return captions_; }

private:
    QPushButton* add_button(const QString& russian, const QString& english, void (StartPage::*handler)());

    CaptionTable captions_;
    DocumentWindow* document_window_ = nullptr;
};

}  // namespace vantrel
