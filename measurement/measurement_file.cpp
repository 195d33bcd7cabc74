/*
 * Turns the text of a measurement CSV into a chain of points, with the picture name and scale when
 * the file gives them. The raw bytes are checked first, then the first record that is not blank is
 * taken as the header and its columns are looked up by name in either language, and then each
 * further record gives at most one point. The first problem ends the reading through one exit that
 * empties the result and sets the kind of trouble and its reason, so a caller gets a whole chain
 * or none.
 */
#include "measurement/measurement_file.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "measurement/csv_records.h"
#include "measurement/result_headers.h"
#include "measurement/trimmed_text.h"
#include "measurement/results_table.h"

namespace vantrel {

namespace {

// The largest size_t is past the end of every record, so looking up a cell with it gives an empty
// cell.
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// The offset of the first byte that does not belong to well-formed UTF-8
// (no overlong forms, no surrogates, nothing past U+10FFFF), or npos.
std::size_t first_bad_utf8(std::string_view text)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        // Leads 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and F5
        // up lies past U+10FFFF; they all fall to the last branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;  // overlong below
            if (lead == 0xED)
                high = 0x9F;  // surrogates above
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;  // past U+10FFFF above
        } else {
            return i;
        }
        // The length test must come first: it keeps byte(i + 1) and the loop below inside the text
        // when a character is cut off at the end.
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
            return i;
        for (std::size_t k = 2; k < length; ++k) {
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
                return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

// Why the bytes are not text this reader takes, or nothing.
std::optional<std::string> text_problem(std::string_view text)
{
    // Testing the size first spares an oversized text both scans below.
    if (text.size() > kMostMeasurementFileBytes)
        return "larger than " + std::to_string(kMostMeasurementFileBytes >> 20) + " MiB";
    // NUL is well-formed UTF-8, so the check after this one would let it through.
    if (text.find('\0') != std::string_view::npos)
        return std::string("not text: it holds NUL bytes");
    if (const std::size_t bad = first_bad_utf8(text); bad != std::string_view::npos)
        return "not UTF-8 text (byte " + std::to_string(bad + 1) + ")";
    return std::nullopt;
}

// A cell as a reason quotes it: short enough for one line, never cut inside
// a character.
std::string quoted_cell(std::string_view cell)
{
    constexpr std::size_t kLongest = 40;
    if (cell.size() <= kLongest)
        return "\"" + std::string(cell) + "\"";
    std::size_t cut = kLongest;
    // Bytes of the form 10xxxxxx continue a character. With a two-byte character at offsets 39 and
    // 40, cell[40] is such a byte, so the cut moves back to 39 and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + std::string(cell.substr(0, cut)) + "…\"";
}

bool blank_record(const std::vector<std::string>& fields)
{
    // CsvReader gives an empty line as one empty field. A line of bare commas has several fields
    // and does not count as blank.
    return fields.size() == 1 && trimmed(fields[0]).empty();
}

// The column whose header is the one given in either language, or kNoColumn.
std::size_t column_of(const std::vector<std::string>& header, bool x)
{
    // The leftmost match wins when a header is repeated; the spelling must match exactly once
    // outer spaces are trimmed.
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimmed(header[i]);
        for (bool english : {true, false}) {
            const PhotoColumnHeaders names = photo_column_headers(english);
            if (name == (x ? names.x : names.y))
                return i;
        }
    }
    return kNoColumn;
}

// The column naming the picture, in either language, or kNoColumn.
std::size_t picture_column_of(const std::vector<std::string>& header)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimmed(header[i]);
        if (name == picture_column_header(true) || name == picture_column_header(false))
            return i;
    }
    return kNoColumn;
}

// The column whose header is `header` in either language, or kNoColumn.
std::size_t named_column(const std::vector<std::string>& header, const char* ResultHeaders::*which)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimmed(header[i]);
        if (name == result_headers(true).*which || name == result_headers(false).*which)
            return i;
    }
    return kNoColumn;
}

std::string missing_column(bool x)
{
    const PhotoColumnHeaders english = photo_column_headers(true);
    const PhotoColumnHeaders russian = photo_column_headers(false);
    return "no point columns: the header has no \"" + std::string(x ? english.x : english.y) +
           "\" (or \"" + std::string(x ? russian.x : russian.y) + "\")";
}

// A coordinate as written: a finite number with a decimal point, read the
// same whatever the locale. Spaces around it are allowed.
std::optional<double> coordinate(std::string_view cell)
{
    const std::string_view text = trimmed(cell);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "0,5" stops at the comma after 0. from_chars also reads
    // "inf" and "nan", which isfinite turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The scale a saved row gives: its pixels per unit and the unit's name in
// either language.
std::optional<PhotoScale> saved_scale(std::string_view pixels_cell, std::string_view unit_cell)
{
    // A scale that can't be read, is not positive or has an unknown unit counts as no scale; it
    // does not refuse the file.
    const std::optional<double> pixels = coordinate(pixels_cell);
    if (!pixels || *pixels <= 0.0)
        return std::nullopt;
    const std::string_view unit = trimmed(unit_cell);
    for (const LengthUnit known : {LengthUnit::mm, LengthUnit::cm}) {
        if (unit == unit_name(known, true) || unit == unit_name(known, false))
            return PhotoScale{*pixels, known};
    }
    return std::nullopt;
}

std::string line_prefix(std::size_t line)
{
    return "line " + std::to_string(line) + ": ";
}

// Why the points read make no chain, or nothing.
std::optional<std::string> chain_problem(const std::vector<PointF>& points)
{
    if (points.size() < 2) {
        return points.empty() ? "no points: P needs 2 or more"
                              : "only 1 point: P needs 2 or more";
    }
    // One point away from the first is enough: A, A, B is a chain, A, A, A is not.
    for (const PointF& point : points) {
        if (point != points.front())
            return std::nullopt;
    }
    return "all points are at one place, so P is undefined";
}

}  // namespace

MeasurementPoints read_measurement_points(std::string_view text)
{
    MeasurementPoints read;
    // Clears whatever was read so far, so that no partial chain goes out with a trouble.
    const auto refuse = [&read](MeasurementTrouble trouble, std::string problem) {
        read.points.clear();
        read.picture.clear();
        read.scale.reset();
        read.trouble = trouble;
        read.problem = std::move(problem);
        return read;
    };
    if (std::optional<std::string> problem = text_problem(text))
        return refuse(MeasurementTrouble::not_text, std::move(*problem));
    // A byte-order mark left in place would become part of the first header, and that column would
    // not be found.
    CsvReader reader(without_byte_order_mark(text));
    std::vector<std::string> fields;
    bool header_found = false;
    // When the loop ends with a header found, `fields` still holds it for the lookups below; the
    // next call to next() writes over it.
    while (!header_found && reader.next(fields))
        header_found = !blank_record(fields);
    if (!header_found) {
        return reader.error().empty() ? refuse(MeasurementTrouble::no_point_columns, "empty: no header row")
                                      : refuse(MeasurementTrouble::not_text, reader.error());
    }
    const std::size_t x_column = column_of(fields, true), y_column = column_of(fields, false);
    if (x_column == kNoColumn || y_column == kNoColumn)
        return refuse(MeasurementTrouble::no_point_columns, missing_column(x_column == kNoColumn));
    const std::size_t picture_column = picture_column_of(fields);
    const std::size_t scale_column = named_column(fields, &ResultHeaders::scale);
    const std::size_t unit_column = named_column(fields, &ResultHeaders::unit);

    while (reader.next(fields)) {
        // A row shorter than the header gives empty cells here. The views point into `fields` and
        // last only until the next record is read.
        const auto cell = [&fields](std::size_t column) {
            return column < fields.size() ? std::string_view(fields[column]) : std::string_view();
        };
        const std::string_view x_cell = cell(x_column), y_cell = cell(y_column);
        // Only a row with both cells blank is skipped. With one blank, as in "5,", the row goes on
        // and is refused with y as not a number.
        if (trimmed(x_cell).empty() && trimmed(y_cell).empty())
            continue;
        const std::optional<double> x = coordinate(x_cell), y = coordinate(y_cell);
        if (!x || !y) {
            return refuse(MeasurementTrouble::not_a_number, line_prefix(reader.line()) + (x ? "y" : "x") +
                                                                " is not a number: " + quoted_cell(x ? y_cell : x_cell));
        }
        // Tested before the point is added, so a file with exactly the limit is accepted.
        if (read.points.size() == kMostMeasurementPoints)
            return refuse(MeasurementTrouble::too_many_points,
                          "more than " + std::to_string(kMostMeasurementPoints) + " points");
        // The picture and the scale come from the row of the first point alone; later rows are not
        // compared with it.
        if (read.points.empty() && picture_column != kNoColumn)
            read.picture = std::string(trimmed(cell(picture_column)));
        if (read.points.empty() && scale_column != kNoColumn && unit_column != kNoColumn)
            read.scale = saved_scale(cell(scale_column), cell(unit_column));
        read.points.push_back({*x, *y});
    }
    // next() returns false both at the end and at a malformed record. Without this check, a file
    // broken halfway would pass as a shorter chain.
    if (!reader.error().empty())
        return refuse(MeasurementTrouble::not_text, reader.error());
    if (std::optional<std::string> problem = chain_problem(read.points))
        return refuse(MeasurementTrouble::no_chain, std::move(*problem));
    return read;
}

}  // namespace vantrel
