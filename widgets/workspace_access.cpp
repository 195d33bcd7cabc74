/*
 * Gives the workspace's widgets their accessible names and descriptions. Fixed names are set at
 * construction and on a language change. refresh compares the page's present state with the values
 * the last texts were made from and rebuilds only what differs, while the histogram's text is made
 * from a stored plan whenever a new plan or language arrives.
 */
#include "widgets/workspace_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "widgets/histogram_chart.h"
#include "widgets/reading_scale.h"
#include "workspace/access_texts.h"
#include "widgets/keyboard_canvas.h"
#include "widgets/path_label.h"
#include "widgets/menu_page.h"

namespace vantrel {

namespace {

// The canvas, the histogram and the coefficient's scale are plain widgets
// to Qt, which would report them as fillers, objects a screen reader passes
// over; they are a canvas and two charts.
QAccessibleInterface* workspace_interface(const QString&, QObject* object)
{
    if (auto* canvas = qobject_cast<CanvasView*>(object))
        return new QAccessibleWidget(canvas, QAccessible::Canvas);
    if (auto* chart = qobject_cast<HistogramChart*>(object))
        return new QAccessibleWidget(chart, QAccessible::Chart);
    if (auto* reading = qobject_cast<ReadingScale*>(object))
        return new QAccessibleWidget(reading, QAccessible::Chart);
    // Null tells Qt that this factory doesn't handle the object, so Qt goes on to its other
    // factories and its own defaults.
    return nullptr;
}

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The caption that names a widget: the label whose buddy it is.
QString caption_of(const QWidget* page, const QWidget* widget)
{
    // Searches nested children too, and the first label with this buddy wins. A widget without one
    // gets an empty caption.
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (label->buddy() == widget)
            return label->text();
    }
    return {};
}

void set_name(QWidget* widget, const QString& name)
{
    // Setting a name notifies assistive technology even if the text is the same, so an unchanged
    // name is left alone.
    if (widget && widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void set_description(QWidget* widget, const QString& description)
{
    if (widget && widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

}  // namespace

WorkspaceAccess::WorkspaceAccess(MenuPage& page, bool english) : page_(page), english_(english)
{
    QAccessible::installFactory(workspace_interface);  // once: a factory is kept only once
    name_fixed_widgets();
    refresh();
}

void WorkspaceAccess::use_language(bool english)
{
    english_ = english;
    name_fixed_widgets();
    // No real count of points equals this value, so the refresh below can't return early and
    // writes the canvas description in the new language. Clearing the stored picture and values
    // likewise makes non-empty ones count as changed.
    points_ = static_cast<std::size_t>(-1);
    picture_.clear();
    for (QString& value : values_)
        value.clear();
    describe_histogram();
    refresh();
}

void WorkspaceAccess::name_fixed_widgets()
{
    set_name(page_.canvas_view(), utf8(canvas_name(english_)));
    set_name(page_.previous_button(),
             english_ ? QStringLiteral("Previous picture") : QStringLiteral("Предыдущее изображение"));
    set_name(page_.next_button(),
             english_ ? QStringLiteral("Next picture") : QStringLiteral("Следующее изображение"));
    // Reads the caption from the label itself, so the label must already show the new language
    // when this runs.
    set_name(page_.speed_slider(), caption_of(&page_, page_.speed_slider()));
    // Said instead of the label's tooltip, which repeats the path.
    set_description(page_.name_label(),
                    english_ ? QStringLiteral("The picture shown; PageUp and PageDown step through the pictures")
                             : QStringLiteral("Показанное изображение; PageUp и PageDown листают изображения"));
}

void WorkspaceAccess::refresh()
{
    // The order must stay fixed, because values_ remembers each box's text by its index here.
    QLabel* boxes[3] = {page_.variance_box(), page_.mean_box(), page_.coef_box()};
    for (int i = 0; i < 3; ++i) {
        if (boxes[i]->text() == values_[i])
            continue;
        values_[i] = boxes[i]->text();
        set_name(boxes[i], utf8(labelled_value(caption_of(&page_, boxes[i]).toStdString(),
                                               values_[i].toStdString())));
    }

    const QString picture = page_.name_label()->path();
    const std::size_t points = page_.workspace().chain().size();
    // The cast is unchecked: the page's canvas view has to be a KeyboardCanvas.
    const auto* canvas = static_cast<const KeyboardCanvas*>(page_.canvas_view());
    const CanvasPixel crosshair = canvas->crosshair();
    const int zoom = page_.workspace().zoom_percent();
    // Stands after the loop over the boxes, as a value can change while picture, points, crosshair
    // and zoom stay the same.
    if (picture == picture_ && points == points_ && crosshair == crosshair_ && zoom == zoom_percent_)
        return;
    // The label's name depends only on the path and language, so moving the crosshair or zooming
    // doesn't touch it.
    if (picture != picture_)
        set_name(page_.name_label(), utf8(picture_label_name(picture.toStdString(), english_)));
    picture_ = picture;
    points_ = points;
    crosshair_ = crosshair;
    zoom_percent_ = zoom;
    set_description(page_.canvas_view(),
                    utf8(canvas_description(picture.toStdString(), points, zoom, crosshair, english_)));
}

void WorkspaceAccess::histogram_shown(const HistogramPlan& plan)
{
    // A copy is kept so that use_language can describe the same histogram again without a new
    // plan.
    plan_ = plan;
    describe_histogram();
}

void WorkspaceAccess::describe_histogram()
{
    HistogramChart* chart = page_.chart();
    set_name(chart, chart->title_text());
    set_description(chart, utf8(histogram_description(plan_, english_)));
}

}  // namespace vantrel
