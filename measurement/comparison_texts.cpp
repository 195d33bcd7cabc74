/*
 * Words a finished comparison and its legend in English or Russian. The verdict, already decided,
 * selects the sentence, and figures supplies the difference and p-value for those verdicts that
 * rest on a test.
 */
#include "measurement/comparison_texts.h"

#include "measurement/measurement_record.h"
#include "measurement/reading_texts.h"
#include "measurement/result_summary.h"

namespace vantrel {

namespace {

std::string figures(const CoefficientComparison& comparison, bool english)
{
    std::string difference = format_number(comparison.difference, 2, !english, true);
    // The plus sign needs a visible non-zero digit: a difference of 0.004 shown to two decimals is
    // all zeros and gets none. Both the point and the comma are skipped, to suit either language.
    if (comparison.difference > 0 && difference.find_first_not_of("0.,") != std::string::npos)
        difference = "+" + difference;
    const std::string p = comparison.p_value ? format_p_value(*comparison.p_value, !english, true) : "—";
    return (english ? "difference in P = " : "разность P = ") + difference + " (p = " + p + ")";
}

}  // namespace

std::string comparison_sentence(const CoefficientComparison& comparison, bool english)
{
    switch (comparison.verdict) {
    case ComparisonVerdict::too_few:
        // Carries no figures, since this verdict comes without a p-value. The 5 is spelled out in
        // both texts and has to follow kFewestSegmentsToCompare.
        return english ? "To compare, each chain needs at least 5 segments"
                       : "Для сравнения в каждой цепочке нужно не меньше 5 отрезков";
    case ComparisonVerdict::a_more_regular:
        return (english ? "A is more regular than B: " : "A регулярнее, чем B: ") + figures(comparison, english);
    case ComparisonVerdict::b_more_regular:
        return (english ? "B is more regular than A: " : "B регулярнее, чем A: ") + figures(comparison, english);
    case ComparisonVerdict::no_clear_difference:
        break;
    }
    return (english ? "No clear difference: " : "Явной разницы нет: ") + figures(comparison, english);
}

// Builds "A — picture, student: interval", dropping the student when empty and the interval when
// the record has no reading. The letter must not be null, as it is turned into a std::string.
std::string comparison_legend(const char* letter, const MeasurementRecord& record, bool english)
{
    std::string line = std::string(letter) + " — " + record.results.picture;
    if (!record.results.student.empty())
        line += ", " + record.results.student;
    if (record.results.reading)
        line += ": " + interval_text(*record.results.reading, english);
    return line;
}

}  // namespace vantrel
