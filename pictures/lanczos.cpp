// The Lanczos-3 resampler: one pass along columns, one along rows, each
// split across a few threads. It gives exactly the requested size for any
// pair of sizes, shrinking (the kernel widened by the shrink factor) or
// enlarging. 8-bit RGB runs in fixed point; RGBA runs in float on
// premultiplied samples so transparent pixels do not bleed their colour.

#include "pictures/lanczos.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
// The loader picks a target clone through an ELF ifunc; Windows and macOS
// executables have none, and take the AVX2 paths below only.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__ELF__)
#define VANTREL_VECTORISED [[gnu::target_clones("avx2", "default"), gnu::optimize("O3")]]
#else
#define VANTREL_VECTORISED [[gnu::optimize("O3")]]
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>
#include <type_traits>

namespace vantrel::lanczos {

namespace {

constexpr int kFixedShift = 20;  // weights are fractions of 2^20
constexpr int kPairShift = 14;   // or of 2^14, two taps at a time in 16-bit lanes

double lanczos3(double x) {
    if (x == 0.0) return 1.0;
    if (x <= -3.0 || x >= 3.0) return 0.0;
    const double px = std::numbers::pi * x;
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

}  // namespace

Weights lanczos_weights(int in, int out) {
    return lanczos_weights(in, out, 0.0, in);
}

Weights lanczos_weights(int in, int out, double first, double length) {
    const double scale = length / out;
    const double widen = std::max(1.0, scale);
    const double support = 3.0 * widen;
    const auto centre_of = [&](int i) { return first + (i + 0.5) * scale - 0.5; };
    const auto first_of = [&](int i) { return int(std::floor(centre_of(i) - support)) + 1; };
    const auto last_of = [&](int i) { return int(std::floor(centre_of(i) + support)); };
    Weights w;
    // The widest window any output sample needs: no tap is spent on a
    // weight that is always zero.
    for (int i = 0; i < out; ++i) w.taps = std::max(w.taps, last_of(i) - first_of(i) + 1);
    w.taps = std::min(in, w.taps);
    w.start.resize(out);
    w.real.assign(std::size_t(out) * w.taps, 0.0f);
    w.fixed.assign(std::size_t(out) * w.taps, 0);
    std::vector<double> window(w.taps);
    for (int i = 0; i < out; ++i) {
        const double centre = centre_of(i);
        const int lo = first_of(i);
        const int hi = last_of(i);
        const int start = std::clamp(lo, 0, in - w.taps);
        std::fill(window.begin(), window.end(), 0.0);
        double sum = 0.0;
        for (int j = lo; j <= hi; ++j) {
            const double v = lanczos3((j - centre) / widen);
            window[std::clamp(j, 0, in - 1) - start] += v;
            sum += v;
        }
        w.start[i] = start;
        float* real = &w.real[std::size_t(i) * w.taps];
        std::int32_t* fixed = &w.fixed[std::size_t(i) * w.taps];
        std::int64_t fixed_sum = 0;
        int biggest = 0;
        for (int k = 0; k < w.taps; ++k) {
            const double v = window[k] / sum;
            real[k] = float(v);
            fixed[k] = std::int32_t(std::lround(v * (1 << kFixedShift)));
            fixed_sum += fixed[k];
            if (fixed[k] > fixed[biggest]) biggest = k;
        }
        // A flat colour must come out exactly as it went in.
        fixed[biggest] += std::int32_t((std::int64_t(1) << kFixedShift) - fixed_sum);
    }
    w.paired_taps = w.taps + (w.taps & 1);
    w.pairs.assign(std::size_t(out) * w.paired_taps, 0);
    for (int i = 0; i < out; ++i) {
        std::int16_t* pair = &w.pairs[std::size_t(i) * w.paired_taps];
        int sum = 0;
        int biggest = 0;
        for (int k = 0; k < w.taps; ++k) {
            pair[k] = std::int16_t(std::lround(w.real[std::size_t(i) * w.taps + k] * (1 << kPairShift)));
            sum += pair[k];
            if (pair[k] > pair[biggest]) biggest = k;
        }
        pair[biggest] = std::int16_t(pair[biggest] + (1 << kPairShift) - sum);
    }
    return w;
}

namespace {

// The inner loop of both passes: for each of `count` outputs j, a weighted sum
// of `taps` runs of `n` samples, run k starting at src + (start[j] + k) * n.
// Blocks of kBlock sums stay in registers while the taps go by. On x86 it is
// compiled twice, with AVX2 and without, and the loader picks one.
constexpr std::size_t kBlock = 32;

template <typename T, typename A, typename W>
inline void weighted_block(const T* src, std::size_t n, std::size_t i0, std::size_t len,
                           int start, const W* weights, int taps, T* out) {
    A a[kBlock];
    for (std::size_t b = 0; b < kBlock; ++b) a[b] = A(0);
    for (int k = 0; k < taps; ++k) {
        const W w = weights[k];
        const T* run = src + std::size_t(start + k) * n + i0;
        if (len == kBlock) {
            for (std::size_t b = 0; b < kBlock; ++b) a[b] += w * A(run[b]);
        } else {
            for (std::size_t b = 0; b < len; ++b) a[b] += w * A(run[b]);
        }
    }
    for (std::size_t b = 0; b < len; ++b) {
        if constexpr (std::is_same_v<T, float>) {
            out[b] = a[b];
        } else {
            const A rounded = (a[b] + (A(1) << (kFixedShift - 1))) >> kFixedShift;
            out[b] = T(std::clamp(rounded, A(0), A(255)));
        }
    }
}

VANTREL_VECTORISED
void weighted_runs(const std::uint8_t* src, std::size_t n, const int* start,
                   const std::int32_t* weights, int taps, int count, std::uint8_t* dst) {
    for (int j = 0; j < count; ++j) {
        for (std::size_t i0 = 0; i0 < n; i0 += kBlock) {
            weighted_block<std::uint8_t, std::int32_t>(src, n, i0, std::min(kBlock, n - i0),
                                                       start[j], weights + std::size_t(j) * taps,
                                                       taps, dst + std::size_t(j) * n + i0);
        }
    }
}

VANTREL_VECTORISED
void weighted_runs(const float* src, std::size_t n, const int* start, const float* weights,
                   int taps, int count, float* dst) {
    for (int j = 0; j < count; ++j) {
        for (std::size_t i0 = 0; i0 < n; i0 += kBlock) {
            weighted_block<float, float>(src, n, i0, std::min(kBlock, n - i0), start[j],
                                         weights + std::size_t(j) * taps, taps,
                                         dst + std::size_t(j) * n + i0);
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The 8-bit case with AVX2: two taps per multiply-add of 16-bit lanes, 32
// samples at a time. The unpacks and packs work within 128-bit halves and
// undo each other, so samples come out in their own order.
[[gnu::target("avx2")]]
void weighted_runs_avx2(const std::uint8_t* src, std::size_t n, const int* start,
                        const Weights& w, int first, int count, std::uint8_t* dst) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi32(1 << (kPairShift - 1));
    const std::size_t blocks = n / 32 * 32;
    for (int j = 0; j < count; ++j) {
        const std::int16_t* pair = &w.pairs[std::size_t(first + j) * w.paired_taps];
        for (std::size_t i0 = 0; i0 < blocks; i0 += 32) {
            __m256i acc[4] = {half, half, half, half};
            for (int k = 0; k < w.paired_taps; k += 2) {
                const int second = std::min(k + 1, w.taps - 1);
                const __m256i p = _mm256_loadu_si256(
                    reinterpret_cast<const __m256i*>(src + std::size_t(start[j] + k) * n + i0));
                const __m256i q = _mm256_loadu_si256(
                    reinterpret_cast<const __m256i*>(src + std::size_t(start[j] + second) * n + i0));
                const __m256i weights = _mm256_set1_epi32(
                    int(std::uint16_t(pair[k])) | (int(std::uint16_t(pair[k + 1])) << 16));
                const __m256i pl = _mm256_unpacklo_epi8(p, zero);
                const __m256i ph = _mm256_unpackhi_epi8(p, zero);
                const __m256i ql = _mm256_unpacklo_epi8(q, zero);
                const __m256i qh = _mm256_unpackhi_epi8(q, zero);
                acc[0] = _mm256_add_epi32(acc[0], _mm256_madd_epi16(_mm256_unpacklo_epi16(pl, ql), weights));
                acc[1] = _mm256_add_epi32(acc[1], _mm256_madd_epi16(_mm256_unpackhi_epi16(pl, ql), weights));
                acc[2] = _mm256_add_epi32(acc[2], _mm256_madd_epi16(_mm256_unpacklo_epi16(ph, qh), weights));
                acc[3] = _mm256_add_epi32(acc[3], _mm256_madd_epi16(_mm256_unpackhi_epi16(ph, qh), weights));
            }
            for (auto& a : acc) a = _mm256_srai_epi32(a, kPairShift);
            const __m256i low = _mm256_packs_epi32(acc[0], acc[1]);
            const __m256i high = _mm256_packs_epi32(acc[2], acc[3]);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + std::size_t(j) * n + i0),
                                _mm256_packus_epi16(low, high));
        }
    }
    if (blocks < n) {
        // The last few samples of each run.
        for (int j = 0; j < count; ++j) {
            weighted_block<std::uint8_t, std::int32_t>(
                src, n, blocks, n - blocks, start[j], &w.fixed[std::size_t(first + j) * w.taps],
                w.taps, dst + std::size_t(j) * n + blocks);
        }
    }
}

bool has_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// Turning a strip of 8-bit RGB rows on its side and back, four pixels of four
// rows at a time: pixels widened to 32 bits, a 4 x 4 transpose, narrowed again.
constexpr int kSideRun = 32 * 3;  // bytes of one pixel's 32 rows on the side

[[gnu::target("avx2")]]
inline __m128i widen_rgb(const std::uint8_t* p) {
    const __m128i to_words = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), to_words);
}

[[gnu::target("avx2")]]
inline void store_rgb(std::uint8_t* p, __m128i words) {
    const __m128i to_bytes = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m128i packed = _mm_shuffle_epi8(words, to_bytes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
    const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
    std::memcpy(p + 8, &tail, sizeof tail);
}

[[gnu::target("avx2")]]
inline void transpose4(__m128i v[4]) {
    const __m128i t0 = _mm_unpacklo_epi32(v[0], v[1]);
    const __m128i t1 = _mm_unpackhi_epi32(v[0], v[1]);
    const __m128i t2 = _mm_unpacklo_epi32(v[2], v[3]);
    const __m128i t3 = _mm_unpackhi_epi32(v[2], v[3]);
    v[0] = _mm_unpacklo_epi64(t0, t2);
    v[1] = _mm_unpackhi_epi64(t0, t2);
    v[2] = _mm_unpacklo_epi64(t1, t3);
    v[3] = _mm_unpackhi_epi64(t1, t3);
}

// side[x * kSideRun + r * 3 + c] = rows[r][x * 3 + c] for 32 rows.
[[gnu::target("avx2")]]
void rgb_rows_to_side(const std::uint8_t* const* rows, int width, std::uint8_t* side) {
    int x0 = 0;
    for (; x0 + 6 <= width; x0 += 4) {  // 16-byte loads stay inside the row
        for (int r0 = 0; r0 < 32; r0 += 4) {
            __m128i v[4];
            for (int i = 0; i < 4; ++i) v[i] = widen_rgb(rows[r0 + i] + std::size_t(x0) * 3);
            transpose4(v);
            for (int j = 0; j < 4; ++j) store_rgb(side + std::size_t(x0 + j) * kSideRun + r0 * 3, v[j]);
        }
    }
    for (; x0 < width; ++x0) {
        for (int r = 0; r < 32; ++r) {
            std::memcpy(side + std::size_t(x0) * kSideRun + r * 3, rows[r] + std::size_t(x0) * 3, 3);
        }
    }
}

// rows[r][x * 3 + c] = side[x * kSideRun + r * 3 + c] for the first `count`
// rows; `side` has at least 16 bytes to spare at its end.
[[gnu::target("avx2")]]
void side_to_rgb_rows(const std::uint8_t* side, int width, std::uint8_t* const* rows, int count) {
    int x0 = 0;
    const int full = count / 4 * 4;
    for (; x0 + 4 <= width; x0 += 4) {
        for (int r0 = 0; r0 < full; r0 += 4) {
            __m128i v[4];
            for (int j = 0; j < 4; ++j) v[j] = widen_rgb(side + std::size_t(x0 + j) * kSideRun + r0 * 3);
            transpose4(v);
            for (int i = 0; i < 4; ++i) store_rgb(rows[r0 + i] + std::size_t(x0) * 3, v[i]);
        }
        for (int r = full; r < count; ++r) {
            for (int j = 0; j < 4; ++j) {
                std::memcpy(rows[r] + std::size_t(x0 + j) * 3, side + std::size_t(x0 + j) * kSideRun + r * 3, 3);
            }
        }
    }
    for (; x0 < width; ++x0) {
        for (int r = 0; r < count; ++r) {
            std::memcpy(rows[r] + std::size_t(x0) * 3, side + std::size_t(x0) * kSideRun + r * 3, 3);
        }
    }
}
#endif

}  // namespace

void weighted_runs(const std::uint8_t* src, std::size_t n, const Weights& w, int first, int count,
                   std::uint8_t* dst, const int* start) {
    if (start == nullptr) start = w.start.data() + first;
#if defined(__x86_64__) || defined(__i386__)
    // 14-bit weights are exact enough for ordinary ratios; very wide kernels
    // (extreme shrinking) keep the 20-bit ones.
    if (w.taps <= 32 && n >= 32 && has_avx2()) {
        weighted_runs_avx2(src, n, start, w, first, count, dst);
        return;
    }
#endif
    weighted_runs(src, n, start, w.fixed.data() + std::size_t(first) * w.taps, w.taps, count, dst);
}

namespace {

void weighted_runs(const float* src, std::size_t n, const Weights& w, int first, int count,
                   float* dst) {
    weighted_runs(src, n, w.start.data() + first, w.real.data() + std::size_t(first) * w.taps,
                  w.taps, count, dst);
}

// Runs body(begin, end) over [0, count) on up to four threads.
template <typename Body>
void parallel_rows(int count, std::size_t work_per_row, const Body& body) {
    const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    const std::size_t work = std::size_t(count) * work_per_row;
    const int threads = work < 200'000 ? 1 : int(std::min<std::size_t>(cores, count));
    if (threads <= 1) {
        body(0, count);
        return;
    }
    std::vector<std::thread> helpers;
    const int per = (count + threads - 1) / threads;
    for (int t = 1; t < threads; ++t) {
        const int begin = std::min(count, t * per);
        const int end = std::min(count, begin + per);
        if (begin < end) helpers.emplace_back([&body, begin, end] { body(begin, end); });
    }
    body(0, std::min(count, per));
    for (auto& h : helpers) h.join();
}

// Resamples along columns: every output row is a weighted sum of input rows.
template <typename T>
std::vector<T> resample_columns(const T* in, int width, int channels, const Weights& w,
                                int out_height) {
    const std::size_t row = std::size_t(width) * channels;
    std::vector<T> out(row * out_height);
    parallel_rows(out_height, row * w.taps, [&](int begin, int end) {
        weighted_runs(in, row, w, begin, end - begin, out.data() + std::size_t(begin) * row);
    });
    return out;
}

// Resamples along rows. Strips of kStrip rows are turned on their side first
// (each pixel's kStrip vertical neighbours side by side), so the same long,
// vectorisable runs as in the column pass do the work.

// Copies one pixel. An 8-bit RGB pixel goes as one 4-byte word, which also
// writes the first byte after it: callers pass `last` where that byte is not
// theirs to overwrite (or not there to read), and otherwise rewrite it later.
template <typename T, int C>
inline void copy_pixel(T* to, const T* from, bool last) {
    if constexpr (std::is_same_v<T, std::uint8_t> && C == 3) {
        if (!last) {
            std::uint32_t word;
            std::memcpy(&word, from, sizeof word);
            std::memcpy(to, &word, sizeof word);
            return;
        }
    }
    std::memcpy(to, from, sizeof(T) * C);
}

// One strip: up to kStrip input rows (rows_in) to as many output rows.
template <typename T, int C>
struct RowStrip {
    RowStrip(const Weights& weights, int width, int out_width)
        : w(weights), width(width), out_width(out_width),
          side(std::size_t(width) * kStrip * C),
          side_out(std::size_t(out_width) * kStrip * C + 16) {}  // room for 16-byte reads

    // Stretches the first `rows` gathered rows into rows_out.
    void compute(T* const* rows_out, int rows) {
        const std::size_t run = std::size_t(kStrip) * C;
        weighted_runs(side.data(), run, w, 0, out_width, side_out.data());
#if defined(__x86_64__) || defined(__i386__)
        if constexpr (std::is_same_v<T, std::uint8_t> && C == 3 && kStrip == 32) {
            if (has_avx2()) {
                side_to_rgb_rows(side_out.data(), out_width, rows_out, rows);
                return;
            }
        }
#endif
        const T* from = side_out.data();
        for (int x = 0; x < out_width; ++x) {
            for (int r = 0; r < kStrip; ++r, from += C) {
                if (r < rows) copy_pixel<T, C>(rows_out[r] + std::size_t(x) * C, from, x == out_width - 1);
            }
        }
    }

    void run(const T* const* rows_in, T* const* rows_out, int rows) {
#if defined(__x86_64__) || defined(__i386__)
        if constexpr (std::is_same_v<T, std::uint8_t> && C == 3 && kStrip == 32) {
            if (has_avx2()) {
                const T* padded[kStrip];
                for (int r = 0; r < kStrip; ++r) padded[r] = rows_in[std::min(r, rows - 1)];
                rgb_rows_to_side(padded, width, side.data());
                compute(rows_out, rows);
                return;
            }
        }
#endif
        T* to = side.data();
        for (int x = 0; x < width; ++x) {
            for (int r = 0; r < kStrip; ++r, to += C) {
                copy_pixel<T, C>(to, rows_in[std::min(r, rows - 1)] + std::size_t(x) * C, x == width - 1);
            }
        }
        compute(rows_out, rows);
    }

    const Weights& w;
    int width;
    int out_width;
    std::vector<T> side;
    std::vector<T> side_out;
};

template <typename T, int C>
std::vector<T> resample_rows(const T* in, int width, int height, const Weights& w, int out_width) {
    std::vector<T> out(std::size_t(out_width) * height * C);
    const int strips = (height + kStrip - 1) / kStrip;
    parallel_rows(strips, std::size_t(out_width) * kStrip * C * w.taps, [&](int begin, int end) {
        RowStrip<T, C> strip(w, width, out_width);
        const T* rows_in[kStrip];
        T* rows_out[kStrip];
        for (int s = begin; s < end; ++s) {
            const int y0 = s * kStrip;
            const int rows = std::min(kStrip, height - y0);
            for (int r = 0; r < rows; ++r) {
                rows_in[r] = in + std::size_t(y0 + r) * width * C;
                rows_out[r] = out.data() + std::size_t(y0 + r) * out_width * C;
            }
            strip.run(rows_in, rows_out, rows);
        }
    });
    return out;
}

// Both passes, skipping an axis whose size does not change, in the order
// that does less work: the row pass costs more per tap than the column pass.
// The area resampled: span_width x span_height input samples from (x, y).
struct Span {
    double x, y, width, height;
};

template <typename T, int C>
std::vector<T> resample(const T* in, int width, int height, const Span& span, int out_width,
                        int out_height) {
    // An axis whose samples come out as they went in is skipped.
    const bool same_columns = span.x == 0.0 && span.width == width && out_width == width;
    const bool same_rows = span.y == 0.0 && span.height == height && out_height == height;
    if (same_columns && same_rows) {
        return std::vector<T>(in, in + std::size_t(width) * height * C);
    }
    const auto row_weights = [&] { return lanczos_weights(width, out_width, span.x, span.width); };
    const auto column_weights = [&] {
        return lanczos_weights(height, out_height, span.y, span.height);
    };
    if (same_columns) return resample_columns(in, width, C, column_weights(), out_height);
    if (same_rows) return resample_rows<T, C>(in, width, height, row_weights(), out_width);
    const double row_taps = 2.0 * 3.0 * std::max(1.0, span.width / out_width) + 1;
    const double column_taps = 2.0 * 3.0 * std::max(1.0, span.height / out_height) + 1;
    const double columns_first = double(width) * out_height * column_taps +
                                 3.0 * double(out_width) * out_height * row_taps;
    const double rows_first = 3.0 * double(out_width) * height * row_taps +
                              double(out_width) * out_height * column_taps;
    if (columns_first <= rows_first) {
        const std::vector<T> mid = resample_columns(in, width, C, column_weights(), out_height);
        return resample_rows<T, C>(mid.data(), width, out_height, row_weights(), out_width);
    }
    const std::vector<T> mid = resample_rows<T, C>(in, width, height, row_weights(), out_width);
    return resample_columns(mid.data(), out_width, C, column_weights(), out_height);
}

template <typename T, int C>
std::vector<T> resample(const T* in, int width, int height, int out_width, int out_height) {
    return resample<T, C>(in, width, height, Span{0.0, 0.0, double(width), double(height)},
                          out_width, out_height);
}

}  // namespace

// Exact Lanczos-3 stretch of packed 8-bit RGB or RGBA samples.
Picture stretch_samples(const std::uint8_t* in, int width, int height, int channels,
                        int out_width, int out_height) {
    Picture out;
    out.width = out_width;
    out.height = out_height;
    out.channels = channels;
    if (channels == 3) {
        out.pixels = resample<std::uint8_t, 3>(in, width, height, out_width, out_height);
        return out;
    }
    std::vector<float> premultiplied(std::size_t(width) * height * 4);
    for (std::size_t p = 0; p < premultiplied.size(); p += 4) {
        const float alpha = in[p + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) premultiplied[p + c] = in[p + c] * alpha;
        premultiplied[p + 3] = in[p + 3];
    }
    const std::vector<float> stretched =
        resample<float, 4>(premultiplied.data(), width, height, out_width, out_height);
    out.pixels.resize(stretched.size());
    const auto to_byte = [](float v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (std::size_t p = 0; p < stretched.size(); p += 4) {
        const float alpha = std::clamp(stretched[p + 3], 0.0f, 255.0f);
        for (int c = 0; c < 3; ++c) {
            out.pixels[p + c] = alpha > 0.0f ? to_byte(stretched[p + c] * 255.0f / alpha) : 0;
        }
        out.pixels[p + 3] = to_byte(alpha);
    }
    return out;
}

struct RgbRowStretcher::Strip : RowStrip<std::uint8_t, 3> {
    using RowStrip<std::uint8_t, 3>::RowStrip;
};

RgbRowStretcher::RgbRowStretcher(const Weights& weights, int width, int out_width)
    : strip_(std::make_unique<Strip>(weights, width, out_width))
{
}

RgbRowStretcher::~RgbRowStretcher() = default;

void RgbRowStretcher::run(const std::uint8_t* const* rows_in, std::uint8_t* const* rows_out, int rows)
{
    strip_->run(rows_in, rows_out, rows);
}

Picture stretch_span(const std::uint8_t* in, int width, int height, double x, double y,
                     double span_width, double span_height, int out_width, int out_height) {
    Picture out;
    out.width = out_width;
    out.height = out_height;
    out.channels = 3;
    out.pixels = resample<std::uint8_t, 3>(in, width, height,
                                           Span{x, y, span_width, span_height}, out_width,
                                           out_height);
    return out;
}

}  // namespace vantrel::lanczos
