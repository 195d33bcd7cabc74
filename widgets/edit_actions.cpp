/*
 * Turns shortcuts and menu choices into edits on the page or into output of its results. Undo,
 * redo, upload, turning and scale go straight to the page, while copying and saving are done here.
 * A save started by the user first gets a path from choose_file(), then builds the content from
 * the workspace's current state and hands it to write(), which reports failures. The page supplies
 * the language and the data, and must outlive the calls made here; the last folder used is shared
 * by the three kinds of save.
 */
#include "widgets/edit_actions.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>

#include "widgets/histogram_chart.h"
#include "measurement/measurements_table.h"
#include "measurement/picture_caption.h"
#include "measurement/results_file_name.h"
#include "workspace/chain_results.h"
#include "workspace/measurement_log.h"
#include "widgets/error_report.h"
#include "widgets/canvas_view.h"
#include "widgets/menu_page.h"
#include "widgets/page_action.h"
#include "widgets/results_export.h"

namespace vantrel {

EditActions::EditActions(MenuPage& page) : QObject(&page), page_(page)
{
    undo_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    connect(undo_, &QAction::triggered, &page_, &MenuPage::undo_edit);
    redo_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redo_, &QAction::triggered, &page_, &MenuPage::redo_edit);
    copy_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    connect(copy_, &QAction::triggered, this, &EditActions::copy_results);
    save_results_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    connect(save_results_, &QAction::triggered, this, &EditActions::save_results);
    save_picture_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    connect(save_picture_, &QAction::triggered, this, &EditActions::save_picture);
    upload_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    connect(upload_, &QAction::triggered, &page_, &MenuPage::upload);
    rotate_clockwise_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_R)});
    // The signal carries no direction, so the lambda supplies it: 1 here and -1 for the opposite
    // turn. With the page as context object, the connection ends when the page is destroyed.
    connect(rotate_clockwise_, &QAction::triggered, &page_, [this] { page_.rotate_picture(1); });
    rotate_counter_clockwise_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)});
    connect(rotate_counter_clockwise_, &QAction::triggered, &page_, [this] { page_.rotate_picture(-1); });
    set_scale_ = page_action(this, page_, {QKeySequence(Qt::CTRL | Qt::Key_L)});
    connect(set_scale_, &QAction::triggered, &page_, &MenuPage::set_scale);
    // Sets a text on all nine actions without checking for null, so it has to follow the last of
    // them. It also means that the page must be able to answer english() while this object is
    // being constructed.
    set_language(english());
}


void EditActions::offer_menu_on(QWidget* widget)
{
    // With this policy Qt builds the context menu from the widget's own action list. The actions
    // are shared, not copied, so a later set_language() changes the text in every such menu.
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    widget->addActions({copy_, save_results_, save_picture_, set_scale_});
}

// The argument affects only the action texts and isn't stored; dialogs, captions and file contents
// ask the page for its language each time.
void EditActions::set_language(bool english)
{
    const auto text = [english](const char* russian, const char* english_text) {
        // Both texts are read as UTF-8, so the Cyrillic literals have to be compiled to UTF-8
        // bytes.
        return QString::fromUtf8(english ? english_text : russian);
    };
    undo_->setText(text("Отменить", "Undo"));
    redo_->setText(text("Повторить", "Redo"));
    copy_->setText(text("Копировать результаты", "Copy results"));
    save_results_->setText(text("Сохранить результаты…", "Save results…"));
    save_picture_->setText(text("Сохранить изображение…", "Save picture…"));
    upload_->setText(text("Добавить фото", "Upload photo"));
    rotate_clockwise_->setText(text("Повернуть по часовой стрелке", "Rotate clockwise"));
    rotate_counter_clockwise_->setText(text("Повернуть против часовой стрелки", "Rotate counter-clockwise"));
    set_scale_->setText(text("Задать масштаб…", "Set scale…"));
}

bool EditActions::english() const
{
    return page_.english();
}

void EditActions::copy_results()
{
    const std::string text = results_text(chain_results(page_.workspace()), english());
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool EditActions::save_results_to(const QString& path)
{
    const std::string csv = results_csv(chain_results(page_.workspace()), english());
    return write(path, QByteArray::fromStdString(csv));
}

bool EditActions::save_picture_to(const QString& path)
{
    // The canvas view and the chart are both dereferenced, so the page must already have them when
    // this is called.
    return write(path, png_bytes(left_column_image(*page_.canvas_view(), *page_.chart(), picture_caption_lines())));
}

QStringList EditActions::picture_caption_lines() const
{
    const bool en = english();
    const QDate today = QDate::currentDate();
    // The explicit English locale keeps the month's name English whatever the system's language.
    // The fifth of March comes out as 5 March here and as 05.03 in the Russian form, each followed
    // by the year.
    const QString date = en ? QLocale(QLocale::English).toString(today, QStringLiteral("d MMMM yyyy"))
                            : today.toString(QStringLiteral("dd.MM.yyyy"));
    QStringList lines;
    for (const std::string& line : picture_caption(chain_results(page_.workspace()), en, date.toStdString()))
        lines.append(QString::fromStdString(line));
    return lines;
}

bool EditActions::write(const QString& path, const QByteArray& bytes)
{
    // The result holds a reason only on failure, so an empty one means that the file was written.
    if (const auto reason = write_file_atomically(path, bytes, english())) {
        report_to_user(&page_, save_failure(path, *reason, english()));
        return false;
    }
    return true;
}

void EditActions::save_results()
{
    const bool en = english();
    const QString path = choose_file(en ? QStringLiteral("Save results") : QStringLiteral("Сохранить результаты"),
                                     en ? QStringLiteral("CSV table (*.csv)") : QStringLiteral("Таблица CSV (*.csv)"),
                                     QStringLiteral("csv"), suggested_name(QStringLiteral("-results.csv")));
    // An empty path means the dialog was cancelled. The result of the save can be ignored, as
    // write() has already told the user of a failure.
    if (!path.isEmpty())
        save_results_to(path);
}

bool EditActions::export_measurements_to(const QString& path)
{
    MeasurementLog& log = page_.workspace().measurements();
    std::vector<MeasurementRecord> records;
    // No entry is skipped, so those exported earlier are written again and each file holds the
    // whole list in the log's order.
    for (const MeasurementLog::Entry& entry : log.entries())
        records.push_back(entry.record);
    if (!write(path, QByteArray::fromStdString(measurements_csv(records, english()))))
        return false;
    // Reached only after a successful write; a failed one leaves the log's entries unmarked for
    // another attempt.
    log.mark_exported();
    return true;
}

bool EditActions::export_measurements()
{
    const bool en = english();
    // The ISO form puts the year first, so names that differ only in date sort by time, and it has
    // no slashes, which a file name couldn't hold.
    const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // The list isn't named after a picture, so a fixed word goes where suggested_name() passes the
    // picture's name.
    const QString name = QString::fromStdString(
        suggested_file_name(en ? "lesson" : "урок", page_.workspace().student(), date, "-measurements.csv"));
    const QString path = choose_file(en ? QStringLiteral("Export all measurements")
                                        : QStringLiteral("Экспортировать все измерения"),
                                     en ? QStringLiteral("CSV table (*.csv)") : QStringLiteral("Таблица CSV (*.csv)"),
                                     QStringLiteral("csv"), name);
    // False covers both a cancelled dialog and a failed write; only the second shows the user a
    // message.
    return !path.isEmpty() && export_measurements_to(path);
}

void EditActions::save_picture()
{
    const bool en = english();
    const QString path = choose_file(en ? QStringLiteral("Save picture") : QStringLiteral("Сохранить изображение"),
                                     en ? QStringLiteral("PNG picture (*.png)") : QStringLiteral("Изображение PNG (*.png)"),
                                     QStringLiteral("png"), suggested_name(QStringLiteral("-picture.png")));
    if (!path.isEmpty())
        save_picture_to(path);
}

// The photograph's own name, who measured and the date, with an ending
// that says what the file holds, so that saving can't overwrite the
// photograph by accident and a class's files don't overwrite each other.
QString EditActions::suggested_name(const QString& ending) const
{
    const Workspace& workspace = page_.workspace();
    const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // A picture without a name passes an empty string on, so the call is made either way.
    return QString::fromStdString(suggested_file_name(workspace.picture().img_name().value_or(std::string()),
                                                      workspace.student(), date, ending.toStdString()));
}

QString EditActions::choose_file(const QString& title, const QString& filter, const QString& suffix,
                                 const QString& name)
{
    // Chosen at the first save, not in the constructor. The home folder stands in when the system
    // names no documents folder or the one named doesn't exist.
    if (folder_.isEmpty()) {
        folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder_.isEmpty() || !QDir(folder_).exists())
            folder_ = QDir::homePath();
    }
    QFileDialog dialog(&page_, title, folder_, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added when the typed name has no extension: "run1" becomes "run1.csv" for a table.
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QDir(folder_).filePath(name));
    // The dialog runs its own event loop until it closes. The callers collect what they save
    // afterwards, but the suggested name was made before it opened.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered as soon as a file is chosen, so the next dialog opens there even if the write
    // then fails.
    folder_ = QFileInfo(path).absolutePath();
    return path;
}

}  // namespace vantrel
