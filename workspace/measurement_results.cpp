#include "workspace/measurement_results.h"

#include "measurement/chain.h"
#include "measurement/statistics.h"

namespace vantrel {

void MeasurementResults::calculate(const Chain& chain)
{
    if (chain.lengths_rescaled()) {
        const ChainStatistics stats = chain_statistics(chain.lengths());
        mean_ = stats.mean;
        std_ = stats.std;
        coef_ = stats.coef;
        if (!reading_)
            reading_state_ = true;
    }
    calculation_state_ = false;
}

const CoefficientFigures& MeasurementResults::read(const std::vector<double>& rescaled_lengths)
{
    reading_state_ = false;
    reading_ = coefficient_figures(rescaled_lengths, chance_);
    return *reading_;
}

void MeasurementResults::reset()
{
    std_ = 0.0;
    mean_ = 0.0;
    coef_ = 0.0;
    reading_.reset();
    reading_state_ = false;
    calculation_state_ = true;
}

}  // namespace vantrel
