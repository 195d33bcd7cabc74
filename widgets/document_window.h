#pragma once

#include <QString>
#include <QWidget>

namespace vantrel {

class DocumentPages;

// A PDF shown inside the program, for a desktop with no viewer of its own:
// a window of its own, the pages one under the other at the window's width.
// The pages come from the document viewer module, loaded when the first
// such window is made.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget* parent);

    // Loads and shows the document; false, showing nothing, if it can't be
    // read (or the viewer module can't be loaded).
    bool show_document(const QString& path, const QString& title);
    int page_count() const;

private:
    DocumentPages* pages_ = nullptr;  // a child widget's, or none
};

}  // namespace vantrel
