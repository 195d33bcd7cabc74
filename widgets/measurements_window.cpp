/*
 * Shows the log's entries as a table and lets the user remove, compare, pool or export them. The
 * log is the source of truth: each cell carries its entry's id, actions turn the selected rows
 * into ids, and refresh rebuilds the table when the log's revision differs from the one last
 * shown. The comparison and the pooled text are remembered as ids too, so they can be built again
 * in another language and taken down once an entry they used is gone. Buttons follow the selection
 * through update_buttons.
 */
#include "widgets/measurements_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "measurement/coefficient_comparison.h"
#include "measurement/compared_histograms.h"
#include "measurement/comparison_texts.h"
#include "measurement/measurements_table.h"
#include "measurement/pooled_coefficients.h"
#include "widgets/comparison_chart.h"
#include "widgets/look.h"
#include "workspace/measurement_log.h"

namespace vantrel {

namespace {

constexpr int kTextPt = 12;

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

}  // namespace

MeasurementsWindow::MeasurementsWindow(QWidget* parent, MeasurementLog& log, bool english)
    : QDialog(parent), log_(log), english_(english)
{
    setObjectName(QStringLiteral("measurements"));
    setFont(times_font(kTextPt));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);

    heading_ = new QLabel(this);
    heading_->setWordWrap(true);
    layout->addWidget(heading_);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("measurement_table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setAlternatingRowColors(true);
    heading_->setBuddy(table_);
    layout->addWidget(table_, 2);
    // update_buttons uses the buttons made further down, so nothing may be selected in the table
    // before they exist.
    connect(table_, &QTableWidget::itemSelectionChanged, this, &MeasurementsWindow::update_buttons);
    // Delete in the table removes the rows chosen, as "Remove" does.
    table_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    const auto add_button = [&](void (MeasurementsWindow::*handler)()) {
        auto* button = new QPushButton(this);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
        return button;
    };
    remove_ = add_button(&MeasurementsWindow::remove_selected);
    compare_ = add_button(&MeasurementsWindow::compare_selected);
    pool_ = add_button(&MeasurementsWindow::pool_selected);
    export_ = add_button(&MeasurementsWindow::export_everything);
    buttons->addStretch(1);
    close_ = new QPushButton(this);
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    pooled_ = new QLabel(this);
    pooled_->setObjectName(QStringLiteral("pooled"));
    pooled_->setWordWrap(true);
    pooled_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pooled_->hide();
    layout->addWidget(pooled_);

    // Legends, chart and sentence share one parent so that they are shown and hidden together. Its
    // stretch of 3 against the table's 2 divides the spare height between them, and within it the
    // chart takes the growth.
    comparison_ = new QWidget(this);
    auto* compared = new QVBoxLayout(comparison_);
    compared->setContentsMargins(0, 0, 0, 0);
    legend_a_ = new QLabel(comparison_);
    legend_b_ = new QLabel(comparison_);
    chart_ = new ComparisonChart(comparison_);
    chart_->setObjectName(QStringLiteral("comparison_chart"));
    sentence_ = new QLabel(comparison_);
    sentence_->setObjectName(QStringLiteral("comparison_sentence"));
    sentence_->setWordWrap(true);
    sentence_->setFont(times_font(kTextPt + 2, true));
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    for (QLabel* legend : {legend_a_, legend_b_})
        legend->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    compared->addWidget(legend_a_);
    compared->addWidget(legend_b_);
    compared->addWidget(chart_, 1);
    compared->addWidget(sentence_);
    comparison_->hide();
    layout->addWidget(comparison_, 3);

    resize(900, 360);
    // These come last because they write to the labels, buttons and chart created above.
    show_texts();
    refresh();
}

bool MeasurementsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // The key is consumed even when no row is selected; remove_selected then removes nothing.
        remove_selected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MeasurementsWindow::set_language(bool english)
{
    if (english == english_)
        return;
    english_ = english;
    show_texts();
    // The log has not changed, only the wording of headers and cells, so refresh would return at
    // once if the revision last shown were kept. Visibility is tested after the refresh because
    // that may hide either result.
    shown_revision_ = ~0u;
    refresh();
    if (comparison_->isVisible())
        show_comparison();
    if (pooled_->isVisible())
        show_pooled();
}

// Sets the fixed captions only. Table headers and cells come from fill_table, and the results from
// show_comparison and show_pooled, which is why set_language calls those as well.
void MeasurementsWindow::show_texts()
{
    const bool en = english_;
    const auto pick = [en](const char* russian, const char* english) {
        return QString::fromUtf8(en ? english : russian);
    };
    setWindowTitle(pick("Измерения", "Measurements"));
    heading_->setText(pick("Измерения урока: каждая цепочка после «Старт». Выберите две строки, чтобы сравнить их, "
                           "или несколько строк одного снимка, чтобы свести их вместе.",
                           "The lesson's measurements: every chain after “Start”. Choose two rows to compare "
                           "them, or several rows of one picture to pool them."));
    table_->setAccessibleName(pick("Измерения урока", "The lesson's measurements"));
    remove_->setText(pick("Удалить", "Remove"));
    compare_->setText(pick("Сравнить", "Compare"));
    pool_->setText(pick("Свести по снимку", "Pool by picture"));
    export_->setText(pick("Экспортировать все…", "Export all…"));
    close_->setText(pick("Закрыть", "Close"));
    chart_->setAccessibleName(pick("Гистограммы A и B", "Histograms of A and B"));
}

void MeasurementsWindow::refresh()
{
    if (shown_revision_ == log_.revision())
        return;
    shown_revision_ = log_.revision();
    // Read before fill_table, which clears the table and its selection. Ids are kept and not row
    // numbers because a removal shifts the rows: when the first of ids 4, 5 and 6 goes, id 6 moves
    // from row 2 to row 1.
    const std::vector<int> selected = selected_ids();
    fill_table();
    for (int row = 0; row < table_->rowCount(); ++row) {
        const int id = table_->item(row, 0)->data(Qt::UserRole).toInt();
        if (std::find(selected.begin(), selected.end(), id) != selected.end())
            table_->selectRow(row);
    }
    // What was compared or pooled and has been removed since goes with it.
    const auto listed = [this](int id) { return log_.find(id) != nullptr; };
    // One missing entry is enough to drop the whole comparison. An empty list passes the test, so
    // nothing happens when no comparison was made.
    if (!std::all_of(compared_.begin(), compared_.end(), listed)) {
        compared_.clear();
        comparison_->hide();
    }
    // The pooled text is likewise dropped whole, not worked out again from the entries that
    // remain.
    if (!std::all_of(pooled_ids_.begin(), pooled_ids_.end(), listed)) {
        pooled_ids_.clear();
        pooled_->hide();
    }
    // Called directly because fill_table silences the table's signals, and because the export
    // button depends on the log and not on the selection.
    update_buttons();
}

void MeasurementsWindow::fill_table()
{
    // Clearing the table changes the selection, which would otherwise run update_buttons while the
    // rows are half built. Only the table's own signals are held back; its model still informs the
    // view.
    const QSignalBlocker quiet(table_);
    const std::vector<std::string> columns = measurement_columns(english_);
    table_->clear();
    table_->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const std::string& column : columns)
        headers.append(text(column));
    table_->setHorizontalHeaderLabels(headers);
    const auto& entries = log_.entries();
    table_->setRowCount(static_cast<int>(entries.size()));
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const std::vector<std::string> cells = measurement_cells(entries[row].record, english_);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            // setItem hands the item to the table, which deletes it on the next clear.
            auto* item = new QTableWidgetItem(text(cells[column]));
            // Every cell gets the id, though the readers here take it from column 0.
            item->setData(Qt::UserRole, entries[row].id);
            table_->setItem(static_cast<int>(row), static_cast<int>(column), item);
        }
    }
    table_->resizeColumnsToContents();
}

std::vector<int> MeasurementsWindow::selected_ids() const
{
    // A selected row yields one item per cell, and the set reduces these to one number per row. It
    // also sorts them, so the ids come in table order and not in the order of clicking: choosing
    // row 3 and then row 1 gives row 1 first.
    std::set<int> rows;
    for (const QTableWidgetItem* item : table_->selectedItems())
        rows.insert(item->row());
    std::vector<int> ids;
    for (int row : rows)
        ids.push_back(table_->item(row, 0)->data(Qt::UserRole).toInt());
    return ids;
}

void MeasurementsWindow::update_buttons()
{
    const std::size_t selected = selected_ids().size();
    remove_->setEnabled(selected > 0);
    // A comparison takes exactly two rows, while pooling takes two or more.
    compare_->setEnabled(selected == 2);
    pool_->setEnabled(selected >= 2);
    export_->setEnabled(!log_.entries().empty());
}

void MeasurementsWindow::remove_selected()
{
    // The ids are a copy taken before the first removal, so the loop does not depend on the table,
    // which is brought up to date once at the end.
    for (int id : selected_ids())
        log_.remove(id);
    refresh();
}

void MeasurementsWindow::compare_selected()
{
    const std::vector<int> ids = selected_ids();
    if (ids.size() != 2)
        return;
    // Set only after the count is checked, so compared_ holds either two ids or none, as
    // show_comparison needs. The upper of the two rows becomes A.
    compared_ = ids;
    show_comparison();
}

void MeasurementsWindow::show_comparison()
{
    // Looked up afresh on each call, since only ids are stored between calls.
    const MeasurementLog::Entry* a = log_.find(compared_.at(0));
    const MeasurementLog::Entry* b = log_.find(compared_.at(1));
    if (!a || !b)
        return;
    // Histograms and sentence are worked out from the same two lists, so the picture and the
    // verdict rest on the same lengths.
    const std::vector<double> lengths_a = photo_lengths(a->record), lengths_b = photo_lengths(b->record);
    legend_a_->setText(text(comparison_legend("A", a->record, english_)));
    legend_b_->setText(text(comparison_legend("B", b->record, english_)));
    chart_->show_histograms(compared_histograms(lengths_a, lengths_b), english_);
    sentence_->setText(text(comparison_sentence(compare_coefficients(lengths_a, lengths_b), english_)));
    // Bars cannot be read aloud, so a screen reader is given the legends and the sentence as the
    // chart's description.
    chart_->setAccessibleDescription(legend_a_->text() + QStringLiteral(". ") + legend_b_->text() +
                                     QStringLiteral(". ") + sentence_->text());
    comparison_->show();
    // The window only ever grows here: the initial height of 360 becomes 640, and a taller window
    // is left as it is.
    if (height() < 640)
        resize(width(), 640);
}

void MeasurementsWindow::pool_selected()
{
    pooled_ids_ = selected_ids();
    if (pooled_ids_.size() < 2)
        return;
    show_pooled();
}

void MeasurementsWindow::show_pooled()
{
    // The pointers lead into the log's entries and are used within this call only; a later removal
    // could leave them dangling.
    std::vector<const MeasurementRecord*> records;
    for (int id : pooled_ids_) {
        if (const MeasurementLog::Entry* entry = log_.find(id))
            records.push_back(&entry->record);
    }
    QStringList lines;
    for (const std::string& line : pooled_by_picture(records, english_))
        lines.append(text(line));
    pooled_->setText(lines.join(QLatin1Char('\n')));
    // Without any lines the label is hidden, so it leaves no blank strip in the layout.
    pooled_->setVisible(!lines.isEmpty());
}

void MeasurementsWindow::export_everything()
{
    // The export itself is done by whoever sets this callback; while it is unset, the button does
    // nothing.
    if (export_all)
        export_all();
}

}  // namespace vantrel
