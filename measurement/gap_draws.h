#pragma once

#include <cstddef>
#include <vector>

#include "measurement/seeded_random.h"

namespace vantrel {

// Gaps between features drawn from the families the coefficient's figures
// are built and checked with, each of mean 1 and a given coefficient of
// variation (standard deviation over mean, CV). For both families the
// coefficient of a long chain tends to 1 - CV^2.
enum class GapFamily {
    gamma,      // CV 1 is features placed at random (exponential gaps)
    lognormal,
};

class GapDraws {
public:
    GapDraws(GapFamily family, double cv, std::uint64_t seed);

    double next();
    // `count` gaps written to `out`.
    void fill(double* out, std::size_t count);

private:
    double standard_normal();
    double gamma_of_shape_one_or_more(double shape);

    GapFamily family_;
    double cv_;
    double shape_ = 0.0;   // gamma: 1 / CV^2
    double sigma_ = 0.0;   // lognormal: the logarithm's standard deviation
    SeededRandom random_;
    double spare_normal_ = 0.0;
    bool has_spare_normal_ = false;
};

}  // namespace vantrel
