#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "measurement/coefficient_reading.h"
#include "measurement/photo_scale.h"
#include "measurement/point.h"

namespace vantrel {

// What a measurement has found, as it leaves the program: for the
// clipboard (tab-separated, pasted into a spreadsheet as a table) and for
// a CSV file.
struct ChainResults {
    std::string picture;                       // the name the label shows
    std::string student;                       // who measured, when given
    std::vector<PointF> photo_points;          // the points in the photograph's own pixels
    std::vector<double> lengths;               // canvas pixels, between the points as clicked
    std::optional<std::vector<double>> rescaled;  // whole numbers, once calculated
    struct Values {
        double variance = 0.0, mean = 0.0, coef = 0.0;
    };
    std::optional<Values> values;  // as the boxes show them, once calculated
    // What the coefficient says (interval, chance band, p-value, reading),
    // given with the values.
    std::optional<CoefficientFigures> reading;
    // How long the photograph's pixels are, once the student has set it.
    std::optional<PhotoScale> scale;
};

// Tab-separated rows, headers in the interface's language: the picture,
// who measured (when given), the number of points, the three values (once calculated), the mean step
// and its spread in the photograph's pixels (from one segment on; with a
// scale set, the scale and both again in its unit), the
// reading's four rows (interval, chance band, p-value, reading; once
// calculated), an empty row,
// then one row per segment: its number, its length on the canvas and
// (once calculated) its rescaled length. Every number has a decimal point,
// whatever the language and the locale, as in the CSV.
std::string results_text(const ChainResults& results, bool english);

// A CSV file: UTF-8 with a byte-order mark, a header row, commas, decimal
// points, CRLF line ends. One row per point: the picture, the number of
// points, the point's number and position in the photograph, the segment
// from it to the next point with both lengths, the three values, the
// reading's four figures, the mean step and its spread in the
// photograph's pixels, and the scale: photograph pixels per unit, the unit,
// and the mean step and its spread in it (empty without a scale).
std::string results_csv(const ChainResults& results, bool english);

// How a saved row gives a chain's spacing: the mean step and its spread in
// the photograph's pixels (from one segment on), then the scale (photograph
// pixels per unit, the unit's name) and both steps in that unit (with a
// scale); four decimals, empty where there is nothing.
struct SpacingCells {
    std::string photo_mean, photo_spread, scale, unit, scaled_mean, scaled_spread;
};
SpacingCells spacing_cells(const ChainResults& results, bool english);

// The headers of the CSV's columns of a point's position in the
// photograph, in Russian or English. A saved file's points are found again
// by them (measurement_file).
struct PhotoColumnHeaders {
    std::string_view x;
    std::string_view y;
};
PhotoColumnHeaders photo_column_headers(bool english);
// The header of the column naming the picture.
std::string_view picture_column_header(bool english);

// A CSV field, quoted when it holds a comma, a quote, a line break or
// spaces at either end; quotes inside are doubled.
std::string csv_field(std::string_view text);

// A position in a picture's working copy (working_width x working_height
// pixels) in the pixels of its file (file_width x file_height; 0 when
// unknown, which keeps the working copy's pixels). Pixel centres map onto
// pixel centres, as everywhere in the program.
PointF photo_pixels(PointF working, int working_width, int working_height, int file_width,
                    int file_height);

}  // namespace vantrel
