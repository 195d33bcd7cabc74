#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "measurement/coefficient_reading.h"
#include "pictures/decode_executor.h"
#include "pictures/newest_result.h"

namespace vantrel {

class Chain;

// What the workspace has found for its chain: the three values and what
// the coefficient says, and whether each is due. The values are worked out
// in the tick after a change (calculation_state); the reading in a later
// tick (reading_state), so it never delays the values. The reading is
// worked out on an executor, and shown at the first tick after it ends.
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
    // Starts working out the coefficient's interval, chance band and
    // reading for the chain's lengths (in the photograph's pixels) on
    // `executor`; and whether that has started.
    void start_reading(const std::vector<double>& lengths, DecodeExecutor& executor);
    bool reading_started() const { return reading_started_; }
    // The reading once it has been worked out (handed out once: it is no
    // longer due then); nothing before that.
    const CoefficientFigures* take_reading();

    // Back to zeros, no reading, and a calculation due.
    void reset();

private:
    double std_ = 0.0;
    double mean_ = 0.0;
    double coef_ = 0.0;
    std::optional<CoefficientFigures> reading_;
    bool calculation_state_ = true;
    bool reading_state_ = false;
    bool reading_started_ = false;

    // What the jobs share with the GUI thread: only these.
    std::shared_ptr<NewestResult<CoefficientFigures>> slot_ =
        std::make_shared<NewestResult<CoefficientFigures>>();
};

}  // namespace vantrel
