// libFuzzer target: any bytes, as a measurement file given to
// `vantrel --report`, through the reader that finds its points. For every
// input the reader gives either a chain or a reason, never both; a chain has
// 2 to kMostMeasurementPoints finite points, not all at one place. And the
// points go out again as "Сохранить результаты" writes them, in both
// languages, and come back as they were to the two decimals saved: what
// the program writes, it reads.
//
// Built with clang, ASan and UBSan in its own build folder; see
// scripts/fuzz.sh.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "measurement/distance.h"
#include "measurement/measurement_file.h"
#include "measurement/results_table.h"

namespace {

using vantrel::PointF;

// A broken promise ends the run with the input kept.
void require(bool promise)
{
    if (!promise)
        std::abort();
}

void require_chain(const std::vector<PointF>& points)
{
    require(points.size() >= 2 && points.size() <= vantrel::kMostMeasurementPoints);
    bool one_place = true;
    for (const PointF& point : points) {
        require(std::isfinite(point.x) && std::isfinite(point.y));
        one_place = one_place && point == points.front();
    }
    require(!one_place);
}

// Saved with two decimals, a coordinate comes back within half a hundredth,
// give or take the rounding of the difference and of a double as large as it.
bool same_when_saved(double read, double saved)
{
    return std::abs(read - saved) <= 0.005 + 1e-12 + std::abs(saved) * 1e-15;
}

// The start of the text, cut at a character's start, as a picture's name:
// names with commas, quotes and line breaks are what quoting is for.
std::string_view picture_name(std::string_view text)
{
    std::size_t cut = std::min<std::size_t>(text.size(), 64);
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

void require_read_back(const std::vector<PointF>& points, std::string_view text)
{
    vantrel::ChainResults results;
    results.picture = std::string(picture_name(text));
    results.photo_points = points;
    for (bool english : {true, false}) {
        const vantrel::MeasurementPoints again =
            vantrel::read_measurement_points(vantrel::results_csv(results, english));
        if (!again.problem.empty()) {
            // Points that round to the same hundredths become one place:
            // each is then within a hundredth of the first.
            require(again.problem == "all points are at one place, so P is undefined");
            const auto near = [](double a, double b) {
                return std::abs(a - b) <= 0.01 + 1e-12 + std::abs(b) * 1e-15;
            };
            for (const PointF& point : points)
                require(near(point.x, points[0].x) && near(point.y, points[0].y));
            continue;
        }
        require(again.points.size() == points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            require(same_when_saved(again.points[i].x, points[i].x));
            require(same_when_saved(again.points[i].y, points[i].y));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vantrel::MeasurementPoints read = vantrel::read_measurement_points(text);
    require(read.problem.empty() != read.points.empty());
    if (read.problem.empty()) {
        require_chain(read.points);
        require(vantrel::segment_lengths(read.points).size() == read.points.size() - 1);
        require_read_back(read.points, text);
    }
    return 0;
}
