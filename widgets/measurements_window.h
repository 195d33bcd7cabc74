#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vantrel {

class ComparisonChart;
class MeasurementLog;

// The lesson's measurements (the workspace's MeasurementLog) as a table a
// screen reader reads cell by cell, one row per measurement: picture,
// student, points, P, its interval, the reading and the time. Rows can be
// removed, all exported into one file, two compared (their histograms on
// one chart, their coefficients and which is the more regular) and several
// of one picture pooled (how far the students' coefficients spread). It
// shows the log and forwards what is asked of it; the page exports.
class MeasurementsWindow : public QDialog {
    Q_OBJECT
public:
    MeasurementsWindow(QWidget* parent, MeasurementLog& log, bool english);

    // Writes every measurement into one file the user chooses (the page's "Export all").
    std::function<bool()> export_all;

    void set_language(bool english);
    // The table as the log is now; nothing to do when it has not changed.
    void refresh();

    QTableWidget* table() const { return table_; }
    QPushButton* remove_button() const { return remove_; }
    QPushButton* compare_button() const { return compare_; }
    QPushButton* pool_button() const { return pool_; }
    QPushButton* export_button() const { return export_; }
    ComparisonChart* chart() const { return chart_; }
    QLabel* legend_label(int which) const { return which == 0 ? legend_a_ : legend_b_; }
    QLabel* sentence_label() const { return sentence_; }
    QLabel* pooled_label() const { return pooled_; }

    // The measurements the selected rows show, by id, top to bottom.
    std::vector<int> selected_ids() const;
    void remove_selected();
    void compare_selected();
    void pool_selected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_table();
    void show_texts();
    void update_buttons();
    void show_comparison();
    void show_pooled();
    void export_everything();

    MeasurementLog& log_;
    bool english_;
    unsigned shown_revision_ = ~0u;
    std::vector<int> compared_;  // the two rows compared, while both are listed
    std::vector<int> pooled_ids_;

    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* compare_ = nullptr;
    QPushButton* pool_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* pooled_ = nullptr;
    QWidget* comparison_ = nullptr;
    QLabel* legend_a_ = nullptr;
    QLabel* legend_b_ = nullptr;
    ComparisonChart* chart_ = nullptr;
    QLabel* sentence_ = nullptr;
};

}  // namespace vantrel
