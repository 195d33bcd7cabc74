/*
 * Composes the Russian and English sentences for a screen reader from plain values. The functions
 * keep no state: the language comes in with each call that needs it, and the small helpers choose
 * a wording, trim blanks and shorten numbers.
 */
#include "workspace/access_texts.h"

#include "measurement/fixed_decimal.h"
#include "measurement/histogram_plan.h"
#include "measurement/russian_count.h"
#include "workspace/zoom_level.h"

namespace vantrel {

namespace {

const char* in(bool english, const char* russian, const char* english_text)
{
    return english ? english_text : russian;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // The last index is inclusive, hence the 1: in "  5.98 " the text runs from 2 to 5, so 4
    // characters are taken.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A bin edge with the given number of decimals, without trailing zeros.
std::string edge_text(double value, int decimals)
{
    std::string out = fixed_decimal(value, decimals);
    // Zeros are stripped only after a decimal point, or "20" would become "2". "20.50" becomes
    // "20.5", and "20.00" becomes "20." and then "20".
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.')
            out.pop_back();
    }
    // A tiny negative edge can round to "-0.00", which the stripping leaves as "-0".
    return out == "-0" ? "0" : out;
}

}  // namespace

std::string count_of_points(std::size_t points, bool english)
{
    if (english)
        return std::to_string(points) + (points == 1 ? " point" : " points");
    return russian_count(points, "точка", "точки", "точек");
}

std::string canvas_name(bool english)
{
    return in(english, "Снимок для разметки точек", "Picture for marking points");
}

std::string canvas_description(const std::string& picture, std::size_t points, int zoom_percent,
                               CanvasPixel crosshair, bool english)
{
    return picture + "; " + count_of_points(points, english) + "; " + zoom_level(zoom_percent, english) + "; " +
           in(english, "перекрестие ", "crosshair ") + std::to_string(crosshair.x) + ", " +
           std::to_string(crosshair.y);
}

std::string histogram_description(const HistogramPlan& plan, bool english)
{
    const std::size_t bins = plan.counts.size();
    std::string out;
    // Bins need one more edge than there are counts. A plan that doesn't fit this is described as
    // having no segments, as is one whose counts are all zero.
    if (bins > 0 && plan.edges.size() == bins + 1) {
        const double width = (plan.edges.back() - plan.edges.front()) / double(bins);
        // The average bin width decides: edges from 0 to 40 over 20 bins give 2 and no decimals, a
        // width of 0.25 gives one, 0.05 gives two.
        const int decimals = width >= 1.0 ? 0 : width >= 0.1 ? 1 : 2;
        for (std::size_t i = 0; i < bins; ++i) {
            if (plan.counts[i] == 0)
                continue;
            if (!out.empty())
                out += ", ";
            out += edge_text(plan.edges[i], decimals) + "–" + edge_text(plan.edges[i + 1], decimals) +
                   ": " + std::to_string(plan.counts[i]);
        }
    }
    return out.empty() ? in(english, "нет отрезков", "no segments") : out;
}

std::string labelled_value(const std::string& caption, const std::string& value)
{
    // A blank box is read as its caption alone, without a trailing space.
    const std::string shown = trimmed(value);
    return shown.empty() ? caption : caption + " " + shown;
}

std::string picture_label_name(const std::string& picture, bool english)
{
    return in(english, "Изображение: ", "Picture: ") + picture;
}

}  // namespace vantrel
