/*
 * Generates and finishes raster images: seeded noise, colour arithmetic, passes that change a
 * QImage in place, and a writer. A layer from clearLayer can be painted on and passed to blurOnto,
 * which blurs it and composites it onto the picture. The pixel passes treat scan lines as 32-bit
 * words, so their images need a 32-bit format.
 */
#include "common.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace content {

namespace {

std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative coordinates are fine. The rotation between mixing x
    // and y keeps the two from being interchangeable, and the right shifts carry high bits down,
    // which multiplication alone cannot do.
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= std::uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double lattice(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    // Dividing by 2^32 keeps the result below 1 even for the largest hash, 4294967295.
    return hash3(x, y, seed) / 4294967296.0;
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
double fade(double t) { return t * t * (3.0 - 2.0 * t); }

} // namespace

double valueNoise(double x, double y, std::uint32_t seed)
{
    // Floor, not truncation, keeps cells uniform across zero: x = -0.25 lies in cell -1 at 0.75.
    // The floored values and their successors must fit in 32 bits.
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = std::int32_t(fx), iy = std::int32_t(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fbm(double x, double y, int octaves, std::uint32_t seed, double gain)
{
    double sum = 0.0, amp = 1.0, norm = 0.0, f = 1.0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own offset and seed, so the lattices do not line up at the origin.
        sum += amp * valueNoise(x * f + o * 17.31, y * f - o * 9.17, seed + std::uint32_t(o) * 101u);
        norm += amp;
        amp *= gain;
        f *= 2.0;
    }
    // Normalising keeps the sum in the range of one octave; three octaves at gain 0.5 divide by
    // 1.75. At least one octave is needed, or this is 0/0.
    return sum / norm;
}

double angularNoise(double angle, int harmonics, std::uint32_t seed)
{
    Rng rng(seed);
    double sum = 0.0, norm = 0.0;
    for (int k = 1; k <= harmonics; ++k) {
        const double amp = 1.0 / k;
        const double phase = rng.uni(0.0, 2.0 * kPi);
        // Whole-number harmonics make the value repeat after a full turn, so a closed outline has
        // no seam.
        sum += amp * std::sin(k * angle + phase);
        norm += amp;
    }
    return sum / norm;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double smoothstep(double e0, double e1, double x)
{
    // The edges must differ. With e0 above e1 the ramp falls instead: edges 1 and 0 at x = 0.25
    // give t = 0.75.
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    t = clamp01(t);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor shade(const QColor &c, double factor)
{
    return QColor::fromRgbF(float(clamp01(c.redF() * factor)), float(clamp01(c.greenF() * factor)),
                            float(clamp01(c.blueF() * factor)), c.alphaF());
}

void boxBlur(QImage &img, int radius, int passes)
{
    if (radius <= 0)
        return;
    const int w = img.width(), h = img.height();
    // Holds a copy of the current row or column, so pixels already written do not feed back into
    // the window.
    std::vector<std::uint32_t> line(std::size_t(std::max(w, h)));
    const int win = 2 * radius + 1;
    auto blurLine = [&](std::uint32_t *data, int n, int stride) {
        for (int i = 0; i < n; ++i)
            line[std::size_t(i)] = data[std::size_t(i) * std::size_t(stride)];
        for (int ch = 0; ch < 4; ++ch) {
            const int shift = ch * 8;
            auto at = [&](int i) -> int {
                i = std::clamp(i, 0, n - 1);
                return int((line[std::size_t(i)] >> shift) & 0xFF);
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += at(i);
            for (int i = 0; i < n; ++i) {
                // Adding half the window rounds to nearest: radius 1 and sum 5 give (5 + 1) / 3 =
                // 2. Equal rounding in all four channels keeps premultiplied colour no greater
                // than alpha.
                const int v = (sum + win / 2) / win;
                std::uint32_t &px = data[std::size_t(i) * std::size_t(stride)];
                px = (px & ~(0xFFu << shift)) | (std::uint32_t(v) << shift);
                // Slides the window one pixel, so the cost per pixel does not grow with the
                // radius. Clamped indices repeat the edge pixels.
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    };
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y)
            blurLine(reinterpret_cast<std::uint32_t *>(img.scanLine(y)), w, 1);
        auto *base = reinterpret_cast<std::uint32_t *>(img.bits());
        // Counted in pixels, not bytes, because the column pass steps through 32-bit words.
        const int stride = int(img.bytesPerLine() / 4);
        for (int x = 0; x < w; ++x)
            blurLine(base + x, h, stride);
    }
}

QImage clearLayer(int w, int h)
{
    QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the fill is required.
    layer.fill(Qt::transparent);
    return layer;
}

void blurOnto(QImage &img, QImage &layer, int blur, double opacity)
{
    boxBlur(layer, blur);
    QPainter p(&img);
    p.setOpacity(opacity);
    p.drawImage(0, 0, layer);
}

void addGrain(QImage &img, double amount, std::uint32_t seed)
{
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Summing two draws favours small offsets over large ones. One offset serves all three
            // channels, so grain shifts brightness rather than tint until a channel clamps.
            const int n = int(std::lround((rng.uni() + rng.uni() - 1.0) * amount));
            const QRgb c = row[x];
            row[x] = qRgba(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255), qAlpha(c));
        }
    }
}

void vignette(QImage &img, double strength)
{
    const double cx = img.width() / 2.0, cy = img.height() / 2.0;
    const double rmax = std::hypot(cx, cy);
    for (int y = 0; y < img.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double r = std::hypot(x - cx, y - cy) / rmax;
            // Distance is relative to the half-diagonal, so the centre out to 0.45 is untouched.
            // At a corner r = 1 gives about 0.98 of the full strength.
            const double f = 1.0 - strength * smoothstep(0.45, 1.05, r);
            const QRgb c = row[x];
            row[x] = qRgba(int(qRed(c) * f), int(qGreen(c) * f), int(qBlue(c) * f), qAlpha(c));
        }
    }
}

void saveImage(const QImage &img, const QString &path, int jpegQuality)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path);
    const bool jpeg = path.endsWith(".jpg", Qt::CaseInsensitive);
    writer.setFormat(jpeg ? "jpeg" : "png");
    if (jpeg) {
        writer.setQuality(jpegQuality);
        writer.setOptimizedWrite(true);
    } else {
        writer.setQuality(0); // PNG: 0 means the strongest deflate level
    }
    const QImage out = jpeg ? img.convertToFormat(QImage::Format_RGB32) : img;
    if (!writer.write(out)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        // Failure ends the whole program, so callers get no result to check.
        std::exit(1);
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), img.width(), img.height());
}

} // namespace content
