#pragma once

#include <optional>
#include <vector>

#include "measurement/coefficient_reading.h"

namespace vantrel {

class Chain;

// What the workspace has found for its chain: the three values and what
// the coefficient says, and whether each is due. The values are worked out
// in the tick after a change (calculation_state); the reading in a later
// tick (reading_state), so it never delays the values.
class MeasurementResults {
public:
    double std() const { return std_; }
    double mean() const { return mean_; }
    double coef() const { return coef_; }
    const std::optional<CoefficientFigures>& reading() const { return reading_; }
    bool calculation_state() const { return calculation_state_; }
    bool reading_state() const { return reading_state_; }

    void request_calculation() { calculation_state_ = true; }
    // The values of a straightened chain; before Start they stay as they
    // are (zero after a reset). A straightened chain's reading becomes due.
    void calculate(const Chain& chain);
    // The coefficient's interval, chance band and reading for the lengths.
    const CoefficientFigures& read(const std::vector<double>& rescaled_lengths);

    // Back to zeros, no reading, and a calculation due.
    void reset();

private:
    double std_ = 0.0;
    double mean_ = 0.0;
    double coef_ = 0.0;
    std::optional<CoefficientFigures> reading_;
    bool calculation_state_ = true;
    bool reading_state_ = false;
    ChanceSimulations chance_;
};

}  // namespace vantrel
