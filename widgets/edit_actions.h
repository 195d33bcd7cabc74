#pragma once

#include <QObject>
#include <QStringList>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace vantrel {

class MenuPage;

// The workspace's keyboard shortcuts and its results menu: undo (Ctrl+Z),
// redo (Ctrl+Shift+Z, Ctrl+Y), copy the results (Ctrl+C), save them as CSV
// (Ctrl+S), save the picture on the left as PNG (Ctrl+Shift+S), upload
// a photo (Ctrl+O) and turn the picture clockwise (Ctrl+R) or counter-
// clockwise (Ctrl+Shift+R). The shortcuts work while the workspace is shown; the
// three results actions also make the context menu of the widgets given to
// offer_menu_on(); the two turns are there for the canvas's menu.
class EditActions : public QObject {
    Q_OBJECT
public:
    explicit EditActions(MenuPage& page);

    void offer_menu_on(QWidget* widget);
    // Texts in the interface's language.
    void set_language(bool english);

    QAction* undo_action() const { return undo_; }
    QAction* redo_action() const { return redo_; }
    QAction* copy_action() const { return copy_; }
    QAction* save_results_action() const { return save_results_; }
    QAction* save_picture_action() const { return save_picture_; }
    QAction* upload_action() const { return upload_; }
    QAction* rotate_clockwise_action() const { return rotate_clockwise_; }
    QAction* set_scale_action() const { return set_scale_; }
    QAction* rotate_counter_clockwise_action() const { return rotate_counter_clockwise_; }

    // The same, without a dialog: true when the file was written; on
    // failure the user is told (message box and stderr) and nothing changes.
    void copy_results();
    bool save_results_to(const QString& path);
    bool save_picture_to(const QString& path);
    // "Export all": every measurement of the lesson's list into one CSV
    // file, which the user chooses (through the dialog) or which is given;
    // the list's entries count as exported once it is written. True then.
    bool export_measurements();
    bool export_measurements_to(const QString& path);
    // What a saved picture says under its histogram, in the interface's language.
    QStringList picture_caption_lines() const;

private:
    void save_results();
    void save_picture();
    // The save dialog for one kind of file; an empty path when cancelled.
    QString choose_file(const QString& title, const QString& filter, const QString& suffix,
                        const QString& name);
    QString suggested_name(const QString& ending) const;
    bool write(const QString& path, const QByteArray& bytes);
    bool english() const;

    MenuPage& page_;
    QString folder_;  // where the last file was saved
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* save_results_ = nullptr;
    QAction* save_picture_ = nullptr;
    QAction* upload_ = nullptr;
    QAction* rotate_clockwise_ = nullptr;
    QAction* set_scale_ = nullptr;
    QAction* rotate_counter_clockwise_ = nullptr;
};

}  // namespace vantrel
