#pragma once

#include <vector>

namespace vantrel {

// Two chains' histograms drawn on one chart: each chain's lengths divided
// by its own mean, so that two photographs at different scales, or chains
// of different lengths, compare by their shape alone; and each bar the
// share of its chain's segments, so that a longer chain does not tower
// over a shorter one. Both use the same bins, bin k centred on k times the
// width (so the mean is a bin's centre), from 0 to past the longest
// length, of the narrowest round width (a twentieth, a tenth, a fifth, a
// quarter, a half or a whole mean) that needs no more than 2 n^(1/3) bins
// for the longer chain's n segments (at least 5 and at most 20 allowed).
struct ComparedHistograms {
    double width = 0.0;           // of a bin, in means; bin k is centred on k * width
    std::vector<double> share_a;  // of chain A's segments in each bin, 0 to 1
    std::vector<double> share_b;
};

// Nothing in either chain, or a chain of zero lengths, gives no bins.
ComparedHistograms compared_histograms(const std::vector<double>& lengths_a,
                                       const std::vector<double>& lengths_b);

}  // namespace vantrel
