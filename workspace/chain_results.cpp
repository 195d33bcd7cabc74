#include "workspace/chain_results.h"

#include "measurement/distance.h"
#include "workspace/photograph_points.h"
#include "workspace/workspace.h"

namespace vantrel {

ChainResults chain_results(const Workspace& workspace)
{
    const ChainOnCanvas& chain = workspace.chain();
    const MeasurementResults& found = workspace.results();
    ChainResults results;
    results.picture = workspace.picture().img_name().value_or(std::string());
    results.photo_points = photograph_points(chain, workspace.picture());
    // The lengths between the points as clicked: before Start the lengths
    // themselves, afterwards those the rescaled ones were made from.
    results.lengths = segment_lengths(chain.points());
    results.scale = workspace.photo_scale();
    results.student = workspace.student();
    if (chain.lengths_rescaled() && !workspace.animation().animation_state()) {
        results.rescaled = chain.lengths();
        results.values = ChainResults::Values{found.std() * found.std(), found.mean(), found.coef()};
        if (found.reading()) {
            results.reading = found.reading();
        } else {
            // The figures depend on the lengths alone: the scale will show these.
            results.reading = coefficient_figures(photograph_lengths(chain, workspace.picture()));
        }
    }
    return results;
}

}  // namespace vantrel
