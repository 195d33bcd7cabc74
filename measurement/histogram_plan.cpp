#include "measurement/histogram_plan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace vantrel {
namespace {

// Pixels per inch the chart is laid out for, and the tick-label size (pt)
// used to decide how many automatic ticks fit on an axis.
constexpr double kDpi = 100.0;
constexpr double kTickLabelPt = 10.0;
// Share of the chart width taken by the plotting area before the layout is
// tightened (left edge at 12.5 %, right edge at 90 %).
constexpr double kPlotLeft = 0.125;
constexpr double kPlotRight = 0.9;
// What the title, the horizontal tick labels and the paddings take from the
// chart height, in pixels, on the chart widget (13 pt title, 10 pt labels);
// the rest is the plotting area.
constexpr int kVerticalChromePx = 53;
constexpr double kMargin = 0.05;  // automatic range margin on each side
constexpr int kMaxTickIntervals = 9;    // horizontal axis
constexpr int kMaxCountIntervals = 10;  // vertical axis
constexpr double kMaxTicks = 10000;

// Python's float divmod: floor quotient snapped to the nearest integer and
// a remainder with the divisor's sign.
void floor_divmod(double x, double y, double& quotient, double& remainder) {
    remainder = std::fmod(x, y);
    double div = (x - remainder) / y;
    if (remainder != 0.0) {
        if ((y < 0) != (remainder < 0)) {
            remainder += y;
            div -= 1.0;
        }
    } else {
        remainder = std::copysign(0.0, y);
    }
    if (div != 0.0) {
        quotient = std::floor(div);
        if (div - quotient > 0.5) quotient += 1.0;
    } else {
        quotient = std::copysign(0.0, x / y);
    }
}

double floor_div(double x, double y) {
    double q = 0.0;
    double r = 0.0;
    floor_divmod(x, y, q, r);
    return q;
}

// Ticks placed at whole multiples of a step, forgiving rounding noise that
// grows with the offset subtracted from the data.
struct EdgeInteger {
    double step;
    double offset;

    bool close_to(double ms, double edge) const {
        double tol = 1e-10;
        if (offset > 0) {
            const double digits = std::log10(offset / step);
            tol = std::min(0.4999, std::max(1e-10, std::pow(10.0, digits - 12)));
        }
        return std::abs(ms - edge) < tol;
    }
    // Largest n with n * step <= x.
    double le(double x) const {
        double d = 0.0;
        double m = 0.0;
        floor_divmod(x, step, d, m);
        return close_to(m / step, 1) ? d + 1 : d;
    }
    // Smallest n with n * step >= x.
    double ge(double x) const {
        double d = 0.0;
        double m = 0.0;
        floor_divmod(x, step, d, m);
        return close_to(m / step, 0) ? d : d + 1;
    }
};

// Widens a degenerate range so that ticks can be placed on it.
void make_nonsingular(double& lo, double& hi) {
    constexpr double expander = 1e-13;
    constexpr double tiny = 1e-14;
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = -expander;
        hi = expander;
        return;
    }
    if (hi < lo) std::swap(lo, hi);
    const double max_abs = std::max(std::abs(lo), std::abs(hi));
    if (max_abs < (1e6 / tiny) * std::numeric_limits<double>::min()) {
        lo = -expander;
        hi = expander;
    } else if (hi - lo <= max_abs * tiny) {
        if (hi == 0 && lo == 0) {
            lo = -expander;
            hi = expander;
        } else {
            lo -= expander * std::abs(lo);
            hi += expander * std::abs(hi);
        }
    }
}

// Step mantissas (1 .. 10) for the horizontal axis and for the vertical,
// whole-number axis.
const std::vector<double> kAutoMantissas = {1, 2, 2.5, 5, 10};
const std::vector<double> kCountMantissas = {1, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10};

// "Nice" ticks covering lo .. hi with at most `intervals` steps, each step
// one of the mantissas times a power of ten (whole-number steps only when
// `integer`). The first and last tick may lie just outside the range.
std::vector<double> nice_ticks(double lo, double hi, int intervals, bool integer,
                               const std::vector<double>& mantissas) {
    make_nonsingular(lo, hi);
    const double span = std::abs(hi - lo);
    const double mid = (hi + lo) / 2;
    double offset = 0.0;
    if (std::abs(mid) / span >= 100) {
        offset = std::copysign(std::pow(10.0, std::floor(std::log10(std::abs(mid)))), mid);
    }
    const double scale = std::pow(10.0, std::floor(std::log10(span / intervals)));
    const double vlo = lo - offset;
    const double vhi = hi - offset;
    const double raw_step = (vhi - vlo) / intervals;

    // The mantissas a decade lower, as they are, and the second one a decade
    // higher: enough to bracket any raw step.
    std::vector<double> base;
    for (std::size_t i = 0; i + 1 < mantissas.size(); ++i) base.push_back(0.1 * mantissas[i]);
    base.insert(base.end(), mantissas.begin(), mantissas.end());
    base.push_back(10 * mantissas[1]);
    std::vector<double> steps;
    for (double b : base) {
        const double s = b * scale;
        if (integer && !(s < 1 || std::abs(s - std::nearbyint(s)) < 0.001)) continue;
        steps.push_back(s);
    }
    std::size_t first = 0;
    while (first + 1 < steps.size() && !(steps[first] >= raw_step)) ++first;

    std::vector<double> ticks;
    // Start from the smallest step that is large enough and go down while
    // fewer than two ticks would be visible.
    for (std::size_t i = first + 1; i-- > 0;) {
        double step = steps[i];
        if (integer && std::floor(vhi) - std::ceil(vlo) >= 1) step = std::max(1.0, step);
        const double best_lo = floor_div(vlo, step) * step;
        const EdgeInteger edge{step, std::abs(offset)};
        const double low = edge.le(vlo - best_lo);
        double high = edge.ge(vhi - best_lo);
        // A handful of ticks, even for ranges beyond what doubles resolve.
        const double most = 10.0 * intervals + 10.0;
        if (!(high - low <= most)) high = low + most;
        ticks.clear();
        int visible = 0;
        for (double n = low; n <= high; n += 1.0) {
            const double t = n * step + best_lo;
            ticks.push_back(t);
            if (t <= vhi && t >= vlo) ++visible;
        }
        if (visible >= 2) break;
    }
    for (double& t : ticks) t += offset;
    return ticks;
}

// How many tick intervals fit along an axis when each tick needs
// `label_room` times the label size (tick labels along the horizontal axis
// are reckoned three times their size wide).
int tick_intervals(double axis_length_px, double label_room, int most) {
    const double length_pt = axis_length_px / kDpi * 72.0;
    const double n = std::floor(length_pt / (kTickLabelPt * label_room));
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(most)));
}

void count_into_bins(const std::vector<double>& lengths, HistogramPlan& plan) {
    std::vector<double> values;
    values.reserve(lengths.size());
    for (double v : lengths) {
        if (std::isfinite(v)) values.push_back(v);
    }

    double lo = 0.0;
    double hi = 1.0;
    if (!values.empty()) {
        const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
        lo = *mn;
        hi = *mx;
    }
    if (lo == hi) {
        lo -= 0.5;
        hi += 0.5;
    }

    constexpr int n = kHistogramBins;
    plan.edges.assign(n + 1, 0.0);
    const double step = (hi - lo) / n;
    for (int i = 0; i <= n; ++i) plan.edges[i] = i * step + lo;
    plan.edges[n] = hi;

    plan.counts.assign(n, 0);
    const double norm = n / (hi - lo);
    for (double v : values) {
        // The scaled index can be off by one within a rounding error of an
        // edge; the comparisons against the edges themselves decide.
        const double scaled = (v - lo) * norm;
        int index = scaled >= 0 && scaled < n ? static_cast<int>(scaled) : (scaled >= n ? n : 0);
        if (index == n) --index;
        if (index > 0 && v < plan.edges[index]) --index;
        if (index != n - 1 && v >= plan.edges[index + 1]) ++index;
        ++plan.counts[index];
    }
}

void plan_horizontal_axis(HistogramPlan& plan) {
    const double lo = plan.edges.front();
    const double hi = plan.edges.back();
    const double delta = (hi - lo) * kMargin;
    const double view_lo = lo - delta;
    const double view_hi = hi + delta;

    const double plot_width = (kPlotRight - kPlotLeft) * plan.width_px;
    const std::vector<double> auto_ticks =
        nice_ticks(view_lo, view_hi, tick_intervals(plot_width, 3.0, kMaxTickIntervals), false,
                   kAutoMantissas);
    const double largest = auto_ticks.empty()
                               ? view_hi
                               : *std::max_element(auto_ticks.begin(), auto_ticks.end());
    const double last = std::trunc(largest);

    // Counted in whole steps so that huge values cannot stall the loop; an
    // absurdly long axis keeps only its first kMaxTicks ticks.
    const double steps = last >= 0 ? std::floor(last / kHistogramTickStep) : 0.0;
    const int tick_count = static_cast<int>(std::min(steps, kMaxTicks - 1.0)) + 1;
    plan.x_ticks.clear();
    for (int i = 0; i < tick_count; ++i) plan.x_ticks.push_back(double(i) * kHistogramTickStep);
    plan.x_min = std::min(view_lo, plan.x_ticks.front());
    plan.x_max = std::max(view_hi, plan.x_ticks.back());
}

void plan_vertical_axis(HistogramPlan& plan) {
    const int tallest = *std::max_element(plan.counts.begin(), plan.counts.end());
    plan.y_max = std::max(1, tallest);
    plan.y_top = plan.y_max + plan.y_max * kMargin;

    const double plot_height = std::max(0, plan.height_px - kVerticalChromePx);
    const std::vector<double> ticks =
        nice_ticks(0.0, plan.y_top, tick_intervals(plot_height, 1.5, kMaxCountIntervals), true,
                   kCountMantissas);
    plan.y_ticks.clear();
    for (double t : ticks) {
        if (t >= 0.0 && t <= plan.y_top) plan.y_ticks.push_back(static_cast<int>(std::lround(t)));
    }
}

}  // namespace

HistogramPlan plan_histogram(const std::vector<double>& lengths, const std::string& title,
                             int page_width, int page_height) {
    HistogramPlan plan;
    plan.width_px = std::max(1, static_cast<int>(0.8 * page_width));
    plan.height_px = std::max(1, static_cast<int>(page_height / 6.0));
    plan.title = title;
    count_into_bins(lengths, plan);
    plan_horizontal_axis(plan);
    plan_vertical_axis(plan);
    return plan;
}

const char* histogram_axis_label(bool english) {
    return english ? "segment length, px of the band" : "длина отрезка, пикс. полосы";
}

const char* histogram_title(bool english) {
    return english ? "Length distribution" : "Распределение длин";
}

}  // namespace vantrel
