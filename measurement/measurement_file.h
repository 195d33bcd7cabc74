#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "measurement/photo_scale.h"
#include "measurement/point.h"

namespace vantrel {

// Bounds on a measurement file read back: far beyond any chain clicked by
// hand (a saved point is one row of about 200 bytes), and small enough that
// reading and judging the largest file takes seconds, not minutes.
constexpr std::size_t kMostMeasurementFileBytes = std::size_t{64} << 20;
constexpr std::size_t kMostMeasurementPoints = 100'000;

// What kind of trouble a file is in, for a message in the interface's
// language (the problem itself says where, in English).
enum class MeasurementTrouble {
    none,
    not_text,        // too large, NUL bytes, not UTF-8, or broken CSV quoting
    no_point_columns,
    not_a_number,
    too_many_points,
    no_chain,        // fewer than two points, or all at one place
};

// A chain read back from a file, or why there is none.
struct MeasurementPoints {
    std::vector<PointF> points;  // in the photograph's pixels, in row order
    std::string picture;         // the picture named on the first point's row; empty if none
    // The photograph's scale given on the first point's row, when it gives
    // a positive number of pixels per unit and a unit the program knows.
    std::optional<PhotoScale> scale;
    std::string problem;         // empty when the points make a chain
    MeasurementTrouble trouble = MeasurementTrouble::none;
};

// The points of a CSV file such as "Сохранить результаты" writes
// (results_csv), or of any CSV whose header row names the columns of x and
// y in the photograph in either of the program's languages. UTF-8, with or
// without a byte-order mark; CRLF or LF. Each record after the header is a
// point; its other columns are ignored, and a record with neither
// coordinate (a blank line, or the row of a saved chain with no points)
// gives none. A chain has 2 to kMostMeasurementPoints points, not all at one
// place (its P would be undefined), and comes from at most
// kMostMeasurementFileBytes of text.
MeasurementPoints read_measurement_points(std::string_view text);

}  // namespace vantrel
