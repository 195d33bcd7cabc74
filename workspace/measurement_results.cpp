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

void MeasurementResults::start_reading(const std::vector<double>& rescaled_lengths, DecodeExecutor& executor)
{
    std::uint64_t id = 0;
    {
        const std::scoped_lock guard(slot_->lock);
        id = ++slot_->newest;
        slot_->finished.reset();
    }
    reading_started_ = true;
    executor.submit([slot = slot_, id, lengths = rescaled_lengths](const std::stop_token& stop) {
        if (stop.stop_requested())
            return;  // the program is closing
        {
            const std::scoped_lock guard(slot->lock);
            if (slot->newest != id)
                return;  // the chain was reset meanwhile
        }
        CoefficientFigures figures;
        {
            const std::scoped_lock guard(slot->chance_lock);
            figures = coefficient_figures(lengths, slot->chance);
        }
        const std::scoped_lock guard(slot->lock);
        if (slot->newest == id)
            slot->finished = std::move(figures);
    });
}

const CoefficientFigures* MeasurementResults::take_reading()
{
    std::optional<CoefficientFigures> finished;
    {
        const std::scoped_lock guard(slot_->lock);
        finished.swap(slot_->finished);
    }
    if (!finished)
        return nullptr;
    reading_state_ = false;
    reading_started_ = false;
    reading_ = std::move(finished);
    return &*reading_;
}

void MeasurementResults::reset()
{
    std_ = 0.0;
    mean_ = 0.0;
    coef_ = 0.0;
    reading_.reset();
    reading_state_ = false;
    reading_started_ = false;
    {
        // A reading still being worked out is for a chain that is gone.
        const std::scoped_lock guard(slot_->lock);
        ++slot_->newest;
        slot_->finished.reset();
    }
    calculation_state_ = true;
}

}  // namespace vantrel
