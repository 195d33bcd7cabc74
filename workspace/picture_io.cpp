// Decoding and resampling of photographs. This is the only file that talks
// to libvips; everything else sees plain Picture buffers.

#include "workspace/picture_io.h"

#include <vips/vips8>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VANTREL_VECTORISED [[gnu::target_clones("avx2", "default"), gnu::optimize("O3")]]
#else
#define VANTREL_VECTORISED [[gnu::optimize("O3")]]
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <numbers>
#include <sstream>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace vantrel {

PictureError::PictureError(const std::string& path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}

namespace {

using vips::VImage;
using vips::VError;
using vips::VSource;

void start_vips() {
    // VIPS_INIT is not re-entrant; a function-local static makes the first
    // caller do it and every other thread wait for it.
    static const bool started = [] {
        if (VIPS_INIT("vantrel") != 0) {
            throw std::runtime_error("libvips failed to start");
        }
        // Every picture is decoded once and kept by the caller, so vips'
        // operation cache would only hold on to memory.
        vips_cache_set_max(0);
        vips_cache_set_max_mem(0);
        vips_cache_set_max_files(0);
        return true;
    }();
    (void)started;
}

// The decoder's message, reduced to its first distinct lines, and the vips
// error buffer emptied so the next failure starts clean. A line that starts
// with the path itself loses it, as PictureError puts the path in front.
std::string decoder_reason(const char* text, const std::string& path = {}) {
    std::vector<std::string> lines;
    std::istringstream in(text ? text : "");
    std::string line;
    while (std::getline(in, line) && lines.size() < 2) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (!path.empty() && line.size() > path.size() + 2 && line.starts_with(path + ": ")) {
            line.erase(0, path.size() + 2);
        }
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
            lines.push_back(line);
        }
    }
    vips_error_clear();
    if (lines.empty()) return "cannot be decoded";
    std::string reason = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) reason += "; " + lines[i];
    return reason;
}

// Runs one step of the decoding pipeline, turning libvips failures into
// PictureError for `path`.
template <typename Step>
auto guarded(const std::string& path, Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const VError& e) {
        throw PictureError(path, decoder_reason(e.what(), path));
    }
}

// Directories and empty files would otherwise fail with a decoder message
// that does not say what is actually wrong.
void check_plain_file(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    if (fs::is_directory(p, ec)) throw PictureError(path, "is a directory, not a picture file");
    if (fs::is_regular_file(p, ec) && fs::file_size(p, ec) == 0 && !ec) {
        throw PictureError(path, "is empty (0 bytes)");
    }
}

struct Opened {
    VSource source;  // shared by the header check and the decode
    bool jpeg = false;
    int stored_width = 0;  // as the pixels are stored in the file
    int stored_height = 0;
    int orientation = 1;   // EXIF orientation, 1 to 8
    bool turned() const { return orientation >= 5 && orientation <= 8; }
    int width() const { return turned() ? stored_height : stored_width; }  // upright
    int height() const { return turned() ? stored_width : stored_height; }
};

// Opens the file and reads its header only, refusing pictures too large to
// decode before a single pixel is touched. Loading from a source rather than
// a file name keeps names ending in "[...]" from being read as load options.
Opened open_checked(const std::string& path) {
    start_vips();
    check_plain_file(path);
    return guarded(path, [&] {
        Opened o{VSource::new_from_file(path.c_str())};
        const VImage header = VImage::new_from_source(
            o.source, "", VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
        const long long pixels = static_cast<long long>(header.width()) * header.height();
        if (pixels > kMaxPicturePixels) {
            throw PictureError(path, "the picture claims " + std::to_string(header.width()) +
                                         " x " + std::to_string(header.height()) +
                                         " pixels, more than " +
                                         std::to_string(kMaxPicturePixels) + " allowed");
        }
        o.stored_width = header.width();
        o.stored_height = header.height();
        if (header.get_typeof(VIPS_META_ORIENTATION) != 0) {
            o.orientation = std::clamp(header.get_int(VIPS_META_ORIENTATION), 1, 8);
        }
        if (header.get_typeof(VIPS_META_LOADER) != 0) {
            o.jpeg = std::string(header.get_string(VIPS_META_LOADER)).starts_with("jpegload");
        }
        return o;
    });
}

// Shrink-on-load plus the remaining resize, upright. Truncated or corrupt
// data is an error rather than padded with grey (thumbnail_source hands the
// loader its options only through option_string).
VImage thumbnail(const Opened& opened, int width, int height, VipsSize size) {
    return VImage::thumbnail_source(opened.source, width,
                                    VImage::option()
                                        ->set("height", height)
                                        ->set("size", size)
                                        ->set("option_string", "fail_on=truncated"));
}

// The sample value of full intensity, which is also opaque alpha.
double full_scale(VipsInterpretation interpretation) {
    switch (interpretation) {
    case VIPS_INTERPRETATION_GREY16:
    case VIPS_INTERPRETATION_RGB16: return 65535.0;
    case VIPS_INTERPRETATION_scRGB: return 1.0;
    default: return 255.0;
    }
}

// Brings any decoded image to 8-bit sRGB: three bands, or four when
// `keep_alpha` and the image has transparency.
VImage normalise(VImage image, bool keep_alpha) {
    if (image.interpretation() == VIPS_INTERPRETATION_CMYK) {
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    }
    const bool has_alpha = image.has_alpha();
    if (has_alpha && !keep_alpha) {
        // White at the image's own depth (255, or 65535 for 16-bit files).
        const double white = full_scale(image.interpretation());
        image = image.flatten(VImage::option()
                                  ->set("background", std::vector<double>{white})
                                  ->set("max_alpha", white));
    }
    if (image.interpretation() != VIPS_INTERPRETATION_sRGB || image.format() != VIPS_FORMAT_UCHAR) {
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    }
    if (image.format() != VIPS_FORMAT_UCHAR) image = image.cast(VIPS_FORMAT_UCHAR);
    const int wanted = keep_alpha && has_alpha ? 4 : 3;
    if (image.bands() == 1) image = image.bandjoin({image, image});
    if (image.bands() == 2) {  // grey + alpha that colourspace left alone
        const VImage grey = image.extract_band(0);
        image = grey.bandjoin({grey, image.extract_band(1)});
    }
    if (image.bands() > wanted) image = image.extract_band(0, VImage::option()->set("n", wanted));
    return image;
}

// ------------------------------------------------------------------ pixels

// A decoded image evaluated into memory by vips (on its worker threads).
struct Evaluated {
    std::unique_ptr<std::uint8_t, decltype(&g_free)> data{nullptr, &g_free};
    int width = 0;
    int height = 0;
    int channels = 0;
};

Evaluated evaluate(const VImage& image) {
    std::size_t size = 0;
    Evaluated e;
    e.data.reset(static_cast<std::uint8_t*>(image.write_to_memory(&size)));
    e.width = image.width();
    e.height = image.height();
    e.channels = image.bands();
    return e;
}

Picture to_picture(const VImage& image) {
    const Evaluated e = evaluate(image);
    Picture p{e.width, e.height, e.channels, {}};
    p.pixels.assign(e.data.get(), e.data.get() + std::size_t(e.width) * e.height * e.channels);
    return p;
}

// Puts a picture decoded as stored in the file upright.
Picture orient(Picture picture, int orientation) {
    if (orientation == 1) return picture;
    VImage image = VImage::new_from_memory(picture.pixels.data(), picture.pixels.size(),
                                           picture.width, picture.height, picture.channels,
                                           VIPS_FORMAT_UCHAR)
                       .copy();
    image.set(VIPS_META_ORIENTATION, orientation);
    return to_picture(image.autorot());
}

// --------------------------------------------------------------- resampling
//
// A separable Lanczos-3 resampler: one pass along columns, one along rows,
// each split across a few threads. It gives exactly the requested size for
// any pair of sizes, shrinking (the kernel widened by the shrink factor) or
// enlarging. 8-bit RGB runs in fixed point; RGBA runs in float on
// premultiplied samples so transparent pixels do not bleed their colour.

constexpr int kFixedShift = 20;  // weights are fractions of 2^20
constexpr int kPairShift = 14;   // or of 2^14, two taps at a time in 16-bit lanes

double lanczos3(double x) {
    if (x == 0.0) return 1.0;
    if (x <= -3.0 || x >= 3.0) return 0.0;
    const double px = std::numbers::pi * x;
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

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

Weights lanczos_weights(int in, int out) {
    const double scale = double(in) / out;
    const double widen = std::max(1.0, scale);
    const double support = 3.0 * widen;
    Weights w;
    w.taps = std::min(in, int(std::ceil(2.0 * support)) + 1);
    w.start.resize(out);
    w.real.assign(std::size_t(out) * w.taps, 0.0f);
    w.fixed.assign(std::size_t(out) * w.taps, 0);
    std::vector<double> window(w.taps);
    for (int i = 0; i < out; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int lo = int(std::floor(centre - support)) + 1;
        const int hi = int(std::floor(centre + support));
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
#endif

// 8-bit runs for outputs [first, first + count) of `w`; `start`, when given,
// replaces w.start from `first` on (for a source that begins part way).
void weighted_runs(const std::uint8_t* src, std::size_t n, const Weights& w, int first, int count,
                   std::uint8_t* dst, const int* start = nullptr) {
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
std::vector<T> resample_columns(const T* in, int width, int height, int channels, int out_height) {
    const Weights w = lanczos_weights(height, out_height);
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
constexpr int kStrip = 32;

// One strip: up to kStrip input rows (rows_in) to as many output rows.
template <typename T, int C>
struct RowStrip {
    RowStrip(const Weights& weights, int width, int out_width)
        : w(weights), width(width), out_width(out_width),
          side(std::size_t(width) * kStrip * C), side_out(std::size_t(out_width) * kStrip * C) {}

    // Puts input row r (0 <= r < kStrip) in place for the next compute().
    void gather(int r, const T* row) {
        T* to = side.data() + std::size_t(r) * C;
        const std::size_t step = std::size_t(kStrip) * C;
        for (int x = 0; x < width; ++x, to += step) std::memcpy(to, row + std::size_t(x) * C, sizeof(T) * C);
    }

    // Stretches the first `rows` gathered rows into rows_out.
    void compute(T* const* rows_out, int rows) {
        const std::size_t run = std::size_t(kStrip) * C;
        weighted_runs(side.data(), run, w, 0, out_width, side_out.data());
        const T* from = side_out.data();
        for (int x = 0; x < out_width; ++x) {
            for (int r = 0; r < kStrip; ++r, from += C) {
                if (r < rows) std::memcpy(rows_out[r] + std::size_t(x) * C, from, sizeof(T) * C);
            }
        }
    }

    void run(const T* const* rows_in, T* const* rows_out, int rows) {
        T* to = side.data();
        for (int x = 0; x < width; ++x) {
            for (int r = 0; r < kStrip; ++r, to += C) {
                std::memcpy(to, rows_in[std::min(r, rows - 1)] + std::size_t(x) * C, sizeof(T) * C);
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
std::vector<T> resample_rows(const T* in, int width, int height, int out_width) {
    const Weights w = lanczos_weights(width, out_width);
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
template <typename T, int C>
std::vector<T> resample(const T* in, int width, int height, int out_width, int out_height) {
    if (out_width == width && out_height == height) {
        return std::vector<T>(in, in + std::size_t(width) * height * C);
    }
    if (out_width == width) return resample_columns(in, width, height, C, out_height);
    if (out_height == height) return resample_rows<T, C>(in, width, height, out_width);
    const double row_taps = 2.0 * 3.0 * std::max(1.0, double(width) / out_width) + 1;
    const double column_taps = 2.0 * 3.0 * std::max(1.0, double(height) / out_height) + 1;
    const double columns_first = double(width) * out_height * column_taps +
                                 3.0 * double(out_width) * out_height * row_taps;
    const double rows_first = 3.0 * double(out_width) * height * row_taps +
                              double(out_width) * out_height * column_taps;
    if (columns_first <= rows_first) {
        const std::vector<T> mid = resample_columns(in, width, height, C, out_height);
        return resample_rows<T, C>(mid.data(), width, out_height, out_width);
    }
    const std::vector<T> mid = resample_rows<T, C>(in, width, height, out_width);
    return resample_columns(mid.data(), out_width, height, C, out_height);
}

// Exact Lanczos-3 stretch of packed 8-bit RGB or RGBA samples.
Picture stretch_samples(const std::uint8_t* in, int width, int height, int channels,
                        int out_width, int out_height) {
    Picture out{out_width, out_height, channels, {}};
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

Picture stretch_evaluated(const Evaluated& e, int width, int height) {
    return stretch_samples(e.data.get(), e.width, e.height, e.channels, width, height);
}

// ---------------------------------------------------------------- decoding

// Receives a decoded picture from vips strip by strip, top to bottom, on
// vips' writing thread, and stretches it to the target size while the
// decoder works on the next strips: each row to the target width as it
// comes, and each output row as soon as all the rows its column taps need
// have come. Neither the decoded picture nor a full-height intermediate
// ever sits in memory.
class StretchingSink {
public:
    StretchingSink(int width, int height, int out_width, int out_height)
        : width_(width), out_width_(out_width), out_height_(out_height),
          bytes_(std::size_t(out_width) * 3),
          row_weights_(lanczos_weights(width, out_width)),
          column_weights_(lanczos_weights(height, out_height)),
          capacity_(std::min(height, column_weights_.taps + kStrip)),
          window_(new std::uint8_t[capacity_ * bytes_]),
          strip_(row_weights_, width, out_width) {}

    static int write(VipsRegion* region, VipsRect* area, void* self) {
        auto* sink = static_cast<StretchingSink*>(self);
        try {
            for (int y = 0; y < area->height; ++y) {
                sink->add(VIPS_REGION_ADDR(region, area->left, area->top + y));
            }
            return 0;
        } catch (...) {
            sink->failure_ = std::current_exception();
            return -1;
        }
    }

    // The stretched picture, once every input row has been added.
    std::vector<std::uint8_t> finish() {
        if (failure_) std::rethrow_exception(failure_);
        flush();
        return std::move(out_);
    }

private:
    // Input rows at the target width live in a window that slides down the
    // picture: from the first row the next output row needs to the last one
    // that has come.
    std::uint8_t* row(int y) { return window_.get() + std::size_t(y - base_) * bytes_; }

    void add(const VipsPel* in) {
        if (out_width_ == width_) {
            std::memcpy(row(done_rows_ + staged_rows_), in, bytes_);
        } else {
            strip_.gather(staged_rows_, in);
        }
        if (++staged_rows_ == kStrip) flush();
    }

    void flush() {
        if (staged_rows_ > 0 && out_width_ != width_) {
            std::uint8_t* rows_out[kStrip];
            for (int r = 0; r < staged_rows_; ++r) rows_out[r] = row(done_rows_ + r);
            strip_.compute(rows_out, staged_rows_);
        }
        done_rows_ += staged_rows_;
        staged_rows_ = 0;
        emit_ready_rows();
        const int keep = next_out_row_ < out_height_ ? column_weights_.start[next_out_row_]
                                                     : done_rows_;
        if (keep > base_) {
            std::memmove(window_.get(), row(keep), std::size_t(done_rows_ - keep) * bytes_);
            base_ = keep;
        }
    }

    // Output rows whose column taps have all arrived.
    void emit_ready_rows() {
        if (out_.empty()) out_.resize(bytes_ * out_height_);
        int ready = next_out_row_;
        while (ready < out_height_ &&
               column_weights_.start[ready] + column_weights_.taps <= done_rows_) {
            ++ready;
        }
        if (ready == next_out_row_) return;
        starts_.clear();
        for (int y = next_out_row_; y < ready; ++y) starts_.push_back(column_weights_.start[y] - base_);
        weighted_runs(window_.get(), bytes_, column_weights_, next_out_row_, ready - next_out_row_,
                      out_.data() + next_out_row_ * bytes_, starts_.data());
        next_out_row_ = ready;
    }

    int width_;
    int out_width_;
    int out_height_;
    std::size_t bytes_;  // of a row at the target width
    Weights row_weights_;
    Weights column_weights_;
    int capacity_;  // rows the window holds
    std::unique_ptr<std::uint8_t[]> window_;
    int base_ = 0;  // the input row at the top of the window
    RowStrip<std::uint8_t, 3> strip_;
    int staged_rows_ = 0;
    int done_rows_ = 0;
    int next_out_row_ = 0;
    std::vector<int> starts_;
    std::vector<std::uint8_t> out_;
    std::exception_ptr failure_;
};

// libjpeg decodes straight to 1/2, 1/4 or 1/8 of the size, which is where
// most of the time of a large photo goes. The largest such shrink that still
// leaves at least `width` x `height` pixels (as stored) is used, and the
// rest of the stretch happens while the decoder runs.
Picture decode_jpeg(const Opened& opened, int width, int height) {
    int shrink = 1;
    for (int s : {8, 4, 2}) {
        if ((opened.stored_width + s - 1) / s >= width &&
            (opened.stored_height + s - 1) / s >= height) {
            shrink = s;
            break;
        }
    }
    const VImage image = normalise(
        VImage::new_from_source(opened.source, "",
                                VImage::option()
                                    ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                    ->set("fail_on", VIPS_FAIL_ON_TRUNCATED)
                                    ->set("shrink", shrink)),
        false);
    Picture out{width, height, 3, {}};
    StretchingSink sink(image.width(), image.height(), width, height);
    if (vips_sink_disc(image.get_image(), &StretchingSink::write, &sink) != 0) {
        sink.finish();  // an error of the sink's own comes first
        throw VError();
    }
    out.pixels = sink.finish();
    return orient(std::move(out), opened.orientation);
}

void check_size(int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("a picture must be stretched to at least 1 x 1");
    }
}

}  // namespace

Picture decode_working_copy(const std::string& path, int max_side) {
    if (max_side < 1) throw std::invalid_argument("max_side must be at least 1");
    const Opened opened = open_checked(path);
    return guarded(path, [&] {
        if (opened.jpeg) {
            // The box is square, so it fits the stored and the upright size alike.
            int width = opened.stored_width;
            int height = opened.stored_height;
            if (std::max(width, height) > max_side) {
                const double scale = double(max_side) / std::max(width, height);
                width = std::max(1, int(std::lround(width * scale)));
                height = std::max(1, int(std::lround(height * scale)));
            }
            return decode_jpeg(opened, width, height);
        }
        return to_picture(normalise(thumbnail(opened, max_side, max_side, VIPS_SIZE_DOWN), false));
    });
}

Picture stretch_picture(const Picture& source, int width, int height) {
    check_size(width, height);
    if (source.empty() || (source.channels != 3 && source.channels != 4) ||
        source.pixels.size() != std::size_t(source.width) * source.height * source.channels) {
        throw std::invalid_argument("stretch_picture needs an RGB or RGBA picture");
    }
    return stretch_samples(source.pixels.data(), source.width, source.height, source.channels,
                           width, height);
}

Picture load_stretched(const std::string& path, int width, int height, Alpha alpha) {
    check_size(width, height);
    const Opened opened = open_checked(path);
    return guarded(path, [&] {
        if (opened.jpeg) {
            // JPEG has no transparency; decode as stored, turn at the end.
            return opened.turned() ? decode_jpeg(opened, height, width)
                                   : decode_jpeg(opened, width, height);
        }
        const bool keep_alpha = alpha == Alpha::keep;
        VImage image;
        if (width <= opened.width() && height <= opened.height()) {
            // Shrinking both ways: the loader's own shrink, then vips' Lanczos
            // (premultiplied), streamed so the full size never sits in memory.
            image = thumbnail(opened, width, height, VIPS_SIZE_FORCE);
        } else {
            // Growing on some axis: decode upright at full size.
            image = thumbnail(opened, opened.width(), opened.height(), VIPS_SIZE_DOWN);
        }
        // Anything vips left a pixel off the target, and all enlarging, is
        // finished by the exact resampler.
        const Evaluated decoded = evaluate(normalise(image, keep_alpha));
        return stretch_evaluated(decoded, width, height);
    });
}

}  // namespace vantrel
