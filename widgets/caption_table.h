#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace vantrel {

// A page's translated texts: three parallel lists in creation order.
class CaptionTable {
public:
    void add(QWidget* widget, const QString& russian, const QString& english);
    // Gives every widget its text in the language named.
    void apply(bool english) const;

    // The widget whose Russian text is the one given, or nothing.
    QWidget* widget_for(const QString& russian) const;

    const std::vector<QWidget*>& objs() const { return objs_; }
    const QStringList& ru_labels() const { return ru_labels_; }
    const QStringList& eng_labels() const { return eng_labels_; }

private:
    std::vector<QWidget*> objs_;
    QStringList ru_labels_;
    QStringList eng_labels_;
};

// The text a label or button shows.
QString widget_text(const QWidget* widget);
void set_widget_text(QWidget* widget, const QString& text);

}  // namespace vantrel
