#pragma once

#include <QString>
#include <QWidget>

class QPdfDocument;
class QPdfView;

namespace vantrel {

// A PDF shown inside the program, for a desktop with no viewer of its own:
// a window of its own, the pages one under the other at the window's width.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget* parent);

    // Loads and shows the document; false, showing nothing, if it can't be read.
    bool show_document(const QString& path, const QString& title);
    int page_count() const;

private:
    QPdfDocument* document_;
    QPdfView* view_;
};

}  // namespace vantrel
