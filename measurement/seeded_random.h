#pragma once

#include <cstdint>

namespace vantrel {

// The random numbers behind the coefficient's interval and chance band.
// Every step is written out here (xoshiro256** seeded through SplitMix64,
// and the mappings to whole numbers and reals), rather than taken from the
// standard library's distributions, whose algorithms differ between
// libraries: the same seed gives the same numbers on every platform.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed);

    std::uint64_t next()
    {
        const std::uint64_t result = rotate_left(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotate_left(s_[3], 45);
        return result;
    }
    // A real in (0, 1), never 0 or 1: 53 random bits and a half step.
    double open_unit();
    // Exponentially distributed with mean 1 (Marsaglia and Tsang's
    // ziggurat; the rare slow path uses std::exp and std::log).
    double exponential()
    {
        // Strip from the low byte, place in it from the high 32 bits: no
        // bit serves twice. Almost every draw ends here.
        const std::uint64_t bits = next();
        const auto strip = static_cast<unsigned>(bits & 0xff);
        const auto place = static_cast<std::uint32_t>(bits >> 32);
        if (place < ziggurat_.limit[strip])
            return place * ziggurat_.width[strip];
        return exponential_slowly(strip, place);
    }
    // `count` whole numbers in [0, bound), each uniform and independent of
    // the others, written to `out`; several are cut from one 32-bit word
    // when bound allows (batched ranged integers, Brackett-Rozinsky and
    // Lemire), with rejection so that none is biased. 0 < bound <= 2^32 - 1.
    void below(std::uint32_t bound, std::uint32_t* out, std::uint32_t count);

    // The ziggurat of the exponential density in 256 strips (Marsaglia and
    // Tsang, "The Ziggurat Method for Generating Random Variables", 2000):
    // strip i holds x = j * width[i] for a 32-bit j, accepted at once when
    // j is below limit[i]; height[i] is the density at the strip's outer edge.
    struct Ziggurat {
        static constexpr double kTailStart = 7.697117470131487;
        static constexpr double kStripArea = 3.949659822581572e-3;
        std::uint32_t limit[256];
        double width[256];
        double height[256];
    };

private:
    static std::uint64_t rotate_left(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    // 32 bits at a time: the high half of an output, then its low half.
    std::uint32_t next_word()
    {
        if (has_spare_word_) {
            has_spare_word_ = false;
            return spare_word_;
        }
        const std::uint64_t both = next();
        spare_word_ = static_cast<std::uint32_t>(both);
        has_spare_word_ = true;
        return static_cast<std::uint32_t>(both >> 32);
    }
    double exponential_slowly(unsigned strip, std::uint32_t place);

    const Ziggurat& ziggurat_;
    std::uint64_t s_[4];
    std::uint32_t spare_word_ = 0;
    bool has_spare_word_ = false;
};

// SplitMix64's finaliser: a bijective mix of 64 bits, used for seeds.
std::uint64_t mix64(std::uint64_t x);

}  // namespace vantrel
