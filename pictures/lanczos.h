#pragma once

// A separable Lanczos-3 resampler for packed 8-bit pictures: exact output
// sizes for any pair of sizes, shrinking or enlarging.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/picture.h"

namespace vantrel::lanczos {

// Rows are stretched in strips of this many.
constexpr int kStrip = 32;

// For each output sample: a window of `taps` input samples from start[i],
// with its weights. Samples beyond the edges repeat the edge sample.
struct Weights {
    int taps = 0;
    std::vector<int> start;
    std::vector<float> real;           // taps per output sample, summing to 1
    std::vector<std::int32_t> fixed;   // the same, summing to exactly 2^20
    std::vector<std::int16_t> pairs;   // the same in 2^14ths, padded to an even tap count
    int paired_taps = 0;
};

Weights lanczos_weights(int in, int out);
// The same for `length` input samples from `first` (both fractional, in
// input samples) stretched over the out samples.
Weights lanczos_weights(int in, int out, double first, double length);

// 8-bit runs for outputs [first, first + count) of `w`: output i is the
// weighted sum of the input runs of n samples from start[i]; `start`, when
// given, replaces w.start from `first` on (for a source that begins part way).
void weighted_runs(const std::uint8_t* src, std::size_t n, const Weights& w, int first, int count,
                   std::uint8_t* dst, const int* start = nullptr);

// Stretches up to kStrip RGB rows at a time to a new width.
class RgbRowStretcher {
public:
    RgbRowStretcher(const Weights& weights, int width, int out_width);
    ~RgbRowStretcher();
    void run(const std::uint8_t* const* rows_in, std::uint8_t* const* rows_out, int rows);

private:
    struct Strip;
    std::unique_ptr<Strip> strip_;
};

// Exact Lanczos-3 stretch of packed 8-bit RGB or RGBA samples (RGBA is
// resampled premultiplied, so transparent pixels do not bleed their colour).
Picture stretch_samples(const std::uint8_t* in, int width, int height, int channels,
                        int out_width, int out_height);

// Exact Lanczos-3 stretch of the area of span_width x span_height samples
// from (x, y) (fractional, in input samples) of packed 8-bit RGB samples to
// out_width x out_height; samples beyond the picture's edges repeat the
// edge ones. With the whole picture as the area it is stretch_samples.
Picture stretch_span(const std::uint8_t* in, int width, int height, double x, double y,
                     double span_width, double span_height, int out_width, int out_height);

}  // namespace vantrel::lanczos
