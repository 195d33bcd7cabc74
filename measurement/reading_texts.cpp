/*
 * Puts the coefficient's figures into words for display, for accessible descriptions and for data
 * cells, in Russian or English. Measured figures pass through format_number, which sets the
 * decimal mark and the style of minus; apart from p-values, prose has two decimals and the
 * language's own mark, while data has four and a point. Verdict wording starts in plain_verdict
 * and verdict_words adds the p threshold, so the sentence and the table's last row share their
 * words.
 */
#include "measurement/reading_texts.h"

#include <charconv>
#include <cmath>

namespace vantrel {

namespace {

constexpr const char* kNothing = "—";

std::string prose_number(double value, bool english)
{
    return format_number(value, 2, !english, true);
}

std::string data_number(double value)
{
    return format_number(value, 4, false, false);
}

// "из 14 отрезков", "из 21 отрезка": the genitive after "из".
std::string russian_segments(std::size_t count)
{
    // The last digit decides, except in numbers ending in 11: 1, 21 and 101 take the singular, 11
    // and 111 the plural.
    const bool singular = count % 10 == 1 && count % 100 != 11;
    return std::to_string(count) + (singular ? " отрезка" : " отрезков");
}

std::string english_segments(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " segment" : " segments");
}

// The reading in words; the p-value's threshold with a decimal comma or point.
std::string verdict_words(Verdict verdict, bool english, bool decimal_comma)
{
    std::string words = plain_verdict(verdict, english);
    // Only the two regular verdicts state a threshold, 0.01 for the strong one and 0.05 for the
    // other: "(p < 0.01)", or "(p < 0,01)" with a comma.
    if (verdict == Verdict::regular_strong || verdict == Verdict::regular) {
        const double threshold = verdict == Verdict::regular_strong ? 0.01 : 0.05;
        words += " (p < " + format_number(threshold, 2, decimal_comma, false) + ")";
    }
    return words;
}

// Builds the description piece by piece, leaving out what the figures lack. Each piece brings its
// own punctuation and the space after it, so a new one must fit between its neighbours in the same
// way.
std::string describe(const CoefficientFigures& f, bool english)
{
    const auto n = [english](double value) { return prose_number(value, english); };
    std::string text = english ? "Scale from −1, clustered, to 1, even. "
                               : "Шкала от −1 (скученно) до 1 (равномерно). ";
    text += english ? "The coefficient is " + n(f.coef) : "Коэффициент " + n(f.coef);
    // P can fall below −1, where the scale stops, and the words then say so. The sentence is still
    // open here; the interval branch or its alternative closes it.
    if (f.coef < -1.0)
        text += english ? ", beyond the clustered end of the scale" : ", за скученным краем шкалы";
    if (f.interval) {
        text += english ? ", with a 95 % interval from " + n(f.interval->low) + " to " +
                              n(f.interval->high)
                        : ", 95-процентный интервал от " + n(f.interval->low) + " до " +
                              n(f.interval->high);
        if (f.interval->low < -1.0)
            text += english ? ", which runs past the clustered end" : ", он выходит за скученный край";
        text += ". ";
    } else {
        text += english ? "; with fewer than 5 segments there is no interval. "
                        : "; при числе отрезков меньше 5 интервал не строится. ";
    }
    // The band and the median share one sentence, so both must be there.
    if (f.chance_band && f.random_median) {
        text += english ? "For chains of " + english_segments(f.segments) +
                              " with the features placed at random, the coefficient is typically " +
                              n(*f.random_median) + " (the mark “random”), and 95 % of them lie "
                              "between " + n(f.chance_band->low) + " and " +
                              n(f.chance_band->high) + ". "
                        : "Для цепочек из " + russian_segments(f.segments) +
                              " со случайно расположенными элементами коэффициент обычно около " +
                              n(*f.random_median) + " (отметка «случайно»), и 95 % из них лежат "
                              "между " + n(f.chance_band->low) + " и " +
                              n(f.chance_band->high) + ". ";
    }
    if (f.p_value) {
        const std::string p = format_p_value(*f.p_value, !english, true);
        text += english ? "p-value " + p + ": how rarely random chains lie as far out on this side, "
                              "counted for both sides."
                        : "p-значение " + p + " — насколько редко случайные цепочки лежат так же "
                              "далеко с этой стороны, с учётом обеих сторон.";
    }
    return text;
}

}  // namespace

std::string format_number(double value, int decimals, bool decimal_comma, bool typographic)
{
    // Not-a-number and infinity are answered before any digits are made, since to_chars would
    // spell them out as words of its own.
    if (std::isnan(value))
        return kNothing;
    if (std::isinf(value))
        return value > 0 ? "inf" : (typographic ? "−inf" : "-inf");
    // The largest double has 309 digits before the point, so 512 characters hold it with the two
    // or four decimals used here. Text that didn't fit would come out empty, not cut short.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // The sign comes off and goes back only if some digit isn't zero: −0.004 with two decimals
    // starts as "-0.00" and ends as "0.00", while −0.30 keeps its minus.
    bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.erase(0, 1);
        negative = text.find_first_not_of("0.") != std::string::npos;  // no "-0.00"
    }
    if (decimal_comma) {
        for (char& c : text) {
            if (c == '.')
                c = ',';
        }
    }
    if (negative)
        text.insert(0, typographic ? "−" : "-");
    return text;
}

// A p of 0.03121 is 312.1 ten-thousandths, goes up to 313 and reads 0.0313. The 1e-9 taken off
// first absorbs floating-point error, so 0.0312 isn't pushed to 313 when its product lands a hair
// over 312.
std::string format_p_value(double p, bool decimal_comma, bool typographic)
{
    // Up, so that the smallest p, 0.00002, reads 0.0001 and not 0.
    const double ten_thousandths = std::ceil(p * 1e4 - 1e-9);
    return format_number(ten_thousandths / 1e4, 4, decimal_comma, typographic);
}

std::string plain_verdict(Verdict verdict, bool english)
{
    switch (verdict) {
    // Empty text means there is no reading; reading_rows turns it into a dash.
    case Verdict::none:
        return {};
    case Verdict::too_few:
        return english ? "Too few segments to judge" : "Слишком мало отрезков для вывода";
    case Verdict::regular_strong:
    case Verdict::regular:
        return english ? "More regular than random placement" : "Регулярнее случайного расположения";
    case Verdict::random_like:
        return english ? "Not distinguishable from random placement"
                       : "Не отличить от случайного расположения";
    case Verdict::clustered:
        return english ? "More clustered than random placement" : "Скученнее случайного расположения";
    }
    return {};
}

std::string verdict_sentence(Verdict verdict, bool english)
{
    return verdict_words(verdict, english, !english);
}

ReadingTexts reading_texts(const CoefficientFigures& figures, bool english)
{
    ReadingTexts texts;
    texts.sentence = verdict_sentence(figures.verdict, english);
    texts.clustered = english ? "clustered" : "скученно";
    texts.random = english ? "random" : "случайно";
    texts.even = english ? "even" : "равномерно";
    // With no verdict the accessible texts stay empty, while the scale's three labels are filled
    // in whatever the figures.
    if (figures.verdict != Verdict::none) {
        texts.accessible_name =
            (english ? "Coefficient scale. " : "Шкала коэффициента. ") + texts.sentence;
        texts.accessible_description = describe(figures, english);
    }
    return texts;
}

// Carries the figures with their texts in both languages, Russian first, so either can be shown
// without wording them again.
ReadingDisplay reading_display(const CoefficientFigures& figures)
{
    return {figures, reading_texts(figures, false), reading_texts(figures, true)};
}

std::vector<ReadingRow> reading_rows(const CoefficientFigures& figures, bool english)
{
    const auto range = [](const std::optional<Range>& r) {
        return r ? "[" + data_number(r->low) + ", " + data_number(r->high) + "]"
                 : std::string(kNothing);
    };
    // Data, like the figures beside it: a decimal point in both languages.
    const std::string sentence = verdict_words(figures.verdict, english, false);
    // measurements_csv picks these labels by index, 0 to 3, and sets the values under them in the
    // same order, so the number and order of the rows must not change on their own. A missing
    // figure gives a dash, not a shorter list.
    return {
        {english ? "95 % interval of the coefficient" : "95-процентный интервал коэффициента",
         range(figures.interval)},
        {english ? "Random placement, central 95 %"
                 : "Случайное расположение, центральные 95 %",
         range(figures.chance_band)},
        {english ? "p-value against random placement (two-sided)"
                 : "p-значение (гипотеза случайного расположения, двусторонний тест)",
         figures.p_value ? format_p_value(*figures.p_value, false, false) : std::string(kNothing)},
        {english ? "Reading" : "Вывод", sentence.empty() ? std::string(kNothing) : sentence},
    };
}

}  // namespace vantrel
