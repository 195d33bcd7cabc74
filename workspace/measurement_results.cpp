/*
 * Works out a chain's figures in two stages: the values directly, the coefficient's reading in a
 * job on an executor. calculate() marks the reading due, start_reading() queues it under a new id,
 * and take_reading() collects it and clears both flags.
 */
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
        // A reading already held is kept, so recalculating does not make it due again until
        // reset().
        if (!reading_)
            reading_state_ = true;
    }
    // Cleared even if the lengths were not rescaled.
    calculation_state_ = false;
}

void MeasurementResults::start_reading(const std::vector<double>& lengths, DecodeExecutor& executor)
{
    const std::uint64_t id = slot_->ask();
    reading_started_ = true;
    // The job owns a share of the slot and a copy of the lengths, so it never touches this object.
    executor.submit([slot = slot_, id, lengths](const std::stop_token& stop) {
        // Not when the program is closing, nor for a chain reset meanwhile.
        if (stop.stop_requested() || !slot->wanted(id))
            return;
        slot->deliver(id, coefficient_figures(lengths));
    });
}

const CoefficientFigures* MeasurementResults::take_reading()
{
    std::optional<CoefficientFigures> finished = slot_->take();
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
    slot_->forget();  // a reading still being worked out is for a chain that is gone
    calculation_state_ = true;
}

}  // namespace vantrel
