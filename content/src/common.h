// Shared helpers of the content generator: a reproducible random source,
// value noise, blurring and image output.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdint>
#include <random>

namespace content {

constexpr double kPi = 3.14159265358979323846;

// Deterministic random numbers. std::mt19937 itself is fully defined by
// the standard; the mapping to doubles is done here rather than through the
// standard distributions, whose results differ between library vendors.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : gen_(seed) {}
    double uni() { return gen_() / 4294967296.0; }                 // [0, 1)
    double uni(double a, double b) { return a + (b - a) * uni(); }  // [a, b)
    int irange(int a, int b) { return a + int(uni() * double(b - a + 1)); } // [a, b]
    double normal()
    {
        const double u1 = 1.0 - uni();
        const double u2 = uni();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
    }
    double expo(double mean) { return -mean * std::log(1.0 - uni()); }
    bool chance(double p) { return uni() < p; }

private:
    std::mt19937 gen_;
};

// Smooth value noise in [0, 1] on a unit lattice and its fractal sum.
double valueNoise(double x, double y, std::uint32_t seed);
double fbm(double x, double y, int octaves, std::uint32_t seed, double gain = 0.5);
// Periodic 1-D noise over an angle, in [-1, 1].
double angularNoise(double angle, int harmonics, std::uint32_t seed);

double clamp01(double v);
double smoothstep(double e0, double e1, double x);
QColor mix(const QColor &a, const QColor &b, double t);
QColor shade(const QColor &c, double factor); // multiply rgb, clamp

// Separable box blur repeated `passes` times (three passes approximate a
// Gaussian). Works on any 32-bit format, channel by channel.
void boxBlur(QImage &img, int radius, int passes = 3);

// A fully transparent layer to draw on before it is blurred onto a picture.
QImage clearLayer(int w, int h);
// Blurs `layer` in place by `blur` and draws it over `img` at the origin.
void blurOnto(QImage &img, QImage &layer, int blur, double opacity = 1.0);

// Fine film-like grain, `amount` in 8-bit steps.
void addGrain(QImage &img, double amount, std::uint32_t seed);
// Darkens the corners a little, like a real lens does.
void vignette(QImage &img, double strength);

// Writes PNG or JPEG (by suffix) with fixed settings; aborts on failure.
void saveImage(const QImage &img, const QString &path, int jpegQuality = 90);

} // namespace content
