/*
 * Keeps widgets and their two texts under one shared index, so switching language is a single
 * pass. Only add grows the three lists, one entry each, and the lookups by index rely on their
 * equal length. The widgets are held as plain pointers and must still exist when apply runs.
 */
#include "widgets/caption_table.h"

#include <QAbstractButton>
#include <QLabel>

namespace vantrel {

void CaptionTable::add(QWidget* widget, const QString& russian, const QString& english)
{
    objs_.push_back(widget);
    ru_labels_.push_back(russian);
    eng_labels_.push_back(english);
}

void CaptionTable::apply(bool english) const
{
    for (std::size_t i = 0; i < objs_.size(); ++i)
        set_widget_text(objs_[i], english ? eng_labels_[static_cast<int>(i)]
                                          : ru_labels_[static_cast<int>(i)]);
}

QWidget* CaptionTable::widget_for(const QString& russian) const
{
    // With duplicate Russian texts, the first one added wins.
    const auto at = ru_labels_.indexOf(russian);
    return at < 0 ? nullptr : objs_[static_cast<std::size_t>(at)];
}

QString widget_text(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// A widget that is neither a label nor a button is left unchanged.
void set_widget_text(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
}

}  // namespace vantrel
