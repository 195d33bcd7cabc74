/*
 * Produces repeatable random numbers from the state that the constructor fills from a seed.
 * Exponential draws use strip tables built once and shared by the generators; the header's quick
 * test settles most, and exponential_slowly finishes the rest. Whole numbers are cut from 32-bit
 * words, with half of an output possibly kept for a later call. The draws share one state, so
 * changing the order or number of calls changes the numbers that follow.
 */
#include "measurement/seeded_random.h"

#include <array>
#include <cmath>

namespace vantrel {

namespace {

SeededRandom::Ziggurat make_ziggurat()
{
    using Z = SeededRandom::Ziggurat;
    constexpr double two_32 = 4294967296.0;
    Z z{};
    double edge = Z::kTailStart;
    double outer = edge;
    // The bottom strip includes the tail, so it is treated as a rectangle of the common area,
    // wider than the tail's start. limit[0] is the share of it lying before the tail.
    const double base = Z::kStripArea / std::exp(-edge);
    z.limit[0] = static_cast<std::uint32_t>((edge / base) * two_32);
    // The top strip has no part lying wholly under the curve, so its draws go to the slow path.
    z.limit[1] = 0;
    z.width[0] = base / two_32;
    z.width[255] = edge / two_32;
    z.height[0] = 1.0;
    z.height[255] = std::exp(-edge);
    for (int i = 254; i >= 1; --i) {
        // Solves for the next edge inwards so that the strip between the two heights, as wide as
        // the old edge, has area kStripArea.
        edge = -std::log(Z::kStripArea / edge + std::exp(-edge));
        z.limit[i + 1] = static_cast<std::uint32_t>((edge / outer) * two_32);
        outer = edge;
        z.height[i] = std::exp(-edge);
        z.width[i] = edge / two_32;
    }
    return z;
}

const SeededRandom::Ziggurat& exponential_ziggurat()
{
    static const SeededRandom::Ziggurat tables = make_ziggurat();
    return tables;
}

}  // namespace

std::uint64_t mix64(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

SeededRandom::SeededRandom(std::uint64_t seed) : ziggurat_(exponential_ziggurat())
{
    // SplitMix64 fills the state, which is then never all zero.
    for (std::uint64_t& word : s_) {
        seed += 0x9e3779b97f4a7c15ULL;
        word = mix64(seed);
    }
}

double SeededRandom::open_unit()
{
    return (static_cast<double>(next() >> 11) + 0.5) * 0x1.0p-53;
}

// The draws the quick test in exponential() did not settle: the tail beyond
// the last strip, and the wedges between each strip's rectangle and the
// density.
double SeededRandom::exponential_slowly(unsigned strip, std::uint32_t place)
{
    const Ziggurat& z = ziggurat_;
    for (;;) {
        if (strip == 0)  // the tail is memoryless: its start plus a fresh exponential
            return Ziggurat::kTailStart - std::log(open_unit());
        const double x = place * z.width[strip];
        const double y = z.height[strip] + open_unit() * (z.height[strip - 1] - z.height[strip]);
        if (y < std::exp(-x))
            return x;
        // A rejected point starts afresh with a new strip; keeping the old one would distort the
        // strips' equal chances.
        const std::uint64_t bits = next();
        strip = static_cast<unsigned>(bits & 0xff);
        place = static_cast<std::uint32_t>(bits >> 32);
        if (place < z.limit[strip])
            return place * z.width[strip];
    }
}

void SeededRandom::below(std::uint32_t bound, std::uint32_t* out, std::uint32_t count)
{
    constexpr std::uint64_t two_32 = std::uint64_t{1} << 32;
    if (bound <= 1) {
        for (std::uint32_t i = 0; i < count; ++i)
            out[i] = 0;
        return;
    }
    // As many draws per word as bound^k <= 2^32 allows.
    std::uint32_t per_word = 1;
    std::uint64_t product = bound;
    // For bound 1000 this stops at 1000^3, three draws per word. The product is at most 2^32 and
    // bound is below it, so the multiplication fits in 64 bits.
    while (product * bound <= two_32) {
        product *= bound;
        ++per_word;
    }
    const std::uint64_t threshold = two_32 % product;
    std::uint32_t done = 0;
    while (done < count) {
        const std::uint32_t batch = count - done < per_word ? count - done : per_word;
        // A shorter last batch has a smaller product of its own.
        std::uint64_t batch_product = product;
        std::uint64_t batch_threshold = threshold;
        if (batch < per_word) {
            batch_product = 1;
            for (std::uint32_t i = 0; i < batch; ++i)
                batch_product *= bound;
            batch_threshold = two_32 % batch_product;
        }
        for (;;) {
            std::uint32_t left = next_word();
            for (std::uint32_t i = 0; i < batch; ++i) {
                // The high half is the draw and the low half feeds the next one: bound 6 and left
                // 2^31 give 3 * 2^32, so draw 3 and remainder 0.
                const std::uint64_t m = static_cast<std::uint64_t>(left) * bound;
                out[done + i] = static_cast<std::uint32_t>(m >> 32);
                left = static_cast<std::uint32_t>(m);
            }
            // On rejection done has not moved, so the next word overwrites the whole batch.
            if (left >= batch_threshold)
                break;
        }
        done += batch;
    }
}

}  // namespace vantrel
