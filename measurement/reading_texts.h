#pragma once

#include <string>
#include <vector>

#include "measurement/coefficient_reading.h"

namespace vantrel {

// Everything the coefficient's reading says in words, in one language.
struct ReadingTexts {
    std::string sentence;                  // the reading itself
    std::string clustered, random, even;   // the scale's marks at -1, random chains' median and 1
    std::string accessible_name;
    std::string accessible_description;    // the scale and its figures in words
};

// What the workspace page shows: the figures, and their words in both
// languages so that a language switch needs nothing recomputed.
struct ReadingDisplay {
    CoefficientFigures figures;
    ReadingTexts russian;
    ReadingTexts english;

    const ReadingTexts& texts(bool in_english) const { return in_english ? english : russian; }
};

std::string verdict_sentence(Verdict verdict, bool english);
// The same words without the p-value's bracket.
std::string plain_verdict(Verdict verdict, bool english);
ReadingTexts reading_texts(const CoefficientFigures& figures, bool english);
ReadingDisplay reading_display(const CoefficientFigures& figures);

// The figures as labelled rows of text (interval, chance band, p-value,
// reading), for the results that are copied or saved. Always the same four
// rows; a figure that does not exist reads "—". Figures have four decimals
// (the p-value rounded up);
// every number, the reading's "p < 0.01" included, has a decimal point in
// both languages.
struct ReadingRow {
    std::string label;
    std::string value;
    friend bool operator==(const ReadingRow&, const ReadingRow&) = default;
};
std::vector<ReadingRow> reading_rows(const CoefficientFigures& figures, bool english);

// A number with `decimals` places, independent of the C locale: a point,
// or a comma for Russian prose; "−" (U+2212) for minus when `typographic`,
// else "-"; never "-0" and never "nan" (not-a-number gives "—").
std::string format_number(double value, int decimals, bool decimal_comma, bool typographic);

// A p-value with four decimals, rounded up: never "0.0000", and never
// smaller than the p-value itself.
std::string format_p_value(double p, bool decimal_comma, bool typographic);

}  // namespace vantrel
