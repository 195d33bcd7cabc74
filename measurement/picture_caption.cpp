/*
 * Builds the caption's lines from top to bottom out of one measurement's results. The first line
 * is there whatever the results hold; the values, the reading and the steps each add a line only
 * when they exist. A caption therefore has one to four lines, and a caller can't tell what a line
 * is from its index.
 */
#include "measurement/picture_caption.h"

#include "measurement/reading_texts.h"
#include "measurement/photo_scale.h"
#include "measurement/result_summary.h"

namespace vantrel {

std::vector<std::string> picture_caption(const ChainResults& results, bool english, const std::string& date)
{
    const auto number = [english](double value) { return format_number(value, 4, !english, true); };
    std::vector<std::string> lines;
    lines.push_back(results.picture + (results.student.empty() ? "" : " · " + results.student) + " · " + date +
                    " · " + (english ? "points: " : "точек: ") + std::to_string(results.photo_points.size()));
    if (results.values) {
        lines.push_back(english ? "Variance " + number(results.values->variance) + " · mean " +
                                      number(results.values->mean) + " · periodicity coefficient " +
                                      number(results.values->coef)
                                : "Дисперсия " + number(results.values->variance) + " · среднее " +
                                      number(results.values->mean) + " · коэф-т периодичности " +
                                      number(results.values->coef));
    }
    if (results.reading) {
        // The headline may come back empty even with a reading; skipping it avoids a blank line.
        const std::string headline = reading_headline(*results.reading, english);
        if (!headline.empty())
            lines.push_back(headline);
    }
    // Worked out here from the points themselves, so the steps can appear without values or a
    // reading.
    if (const std::optional<PhotoSteps> steps = photo_steps_of_points(results.photo_points))
        lines.push_back(steps_line(*steps, results.scale, english));
    return lines;
}

}  // namespace vantrel
