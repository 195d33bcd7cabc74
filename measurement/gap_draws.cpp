#include "measurement/gap_draws.h"

#include <cmath>
#include <numbers>

namespace vantrel {

GapDraws::GapDraws(GapFamily family, double cv, std::uint64_t seed)
    : family_(family), cv_(cv), random_(seed)
{
    if (cv_ > 0.0) {
        shape_ = 1.0 / (cv_ * cv_);
        sigma_ = std::sqrt(std::log1p(cv_ * cv_));
    }
}

double GapDraws::next()
{
    if (cv_ <= 0.0)
        return 1.0;
    if (family_ == GapFamily::lognormal)
        return std::exp(sigma_ * standard_normal() - 0.5 * sigma_ * sigma_);
    // Gamma of the shape 1 / CV^2, scaled to mean 1. A shape below 1 is
    // drawn as shape + 1 and scaled by U^(1 / shape) (Marsaglia and Tsang).
    if (shape_ >= 1.0)
        return gamma_of_shape_one_or_more(shape_) / shape_;
    const double boosted = gamma_of_shape_one_or_more(shape_ + 1.0);
    return boosted * std::pow(random_.open_unit(), 1.0 / shape_) / shape_;
}

void GapDraws::fill(double* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = next();
}

// Box and Muller's pair of normals, one kept for the next call.
double GapDraws::standard_normal()
{
    if (has_spare_normal_) {
        has_spare_normal_ = false;
        return spare_normal_;
    }
    const double radius = std::sqrt(-2.0 * std::log(random_.open_unit()));
    const double angle = 2.0 * std::numbers::pi * random_.open_unit();
    spare_normal_ = radius * std::sin(angle);
    has_spare_normal_ = true;
    return radius * std::cos(angle);
}

// Marsaglia and Tsang, "A Simple Method for Generating Gamma Variables"
// (2000), for shape >= 1.
double GapDraws::gamma_of_shape_one_or_more(double shape)
{
    const double d = shape - 1.0 / 3.0;
    const double c = 1.0 / std::sqrt(9.0 * d);
    for (;;) {
        const double x = standard_normal();
        const double root = 1.0 + c * x;
        if (root <= 0.0)
            continue;
        const double v = root * root * root;
        const double u = random_.open_unit();
        const double x2 = x * x;
        if (u < 1.0 - 0.0331 * x2 * x2)
            return d * v;
        if (std::log(u) < 0.5 * x2 + d * (1.0 - v + std::log(v)))
            return d * v;
    }
}

}  // namespace vantrel
