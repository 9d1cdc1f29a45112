// The one source of random numbers of the table rules (rewards, drops, draws, picks, names, hints):
// one generator per thread, seeded from the device clock at its first use, so no sequence repeats
// from run to run. The battle draws from its own seeded stream, not from here.
#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace Orvex::Data {

class FlintRandom {
public:
    // The calling thread's generator (Rnd), created and seeded on first use in that thread: the low 32
    // bits of the device's local time in ticks.
    static std::mt19937& Rnd();

    // [0, max); 0 when max is 0; ArgumentOutOfRangeException when max is negative.
    static std::int32_t Next(std::int32_t max);
    // [min, max); min when they are equal; ArgumentOutOfRangeException when min > max.
    static std::int32_t Next(std::int32_t min, std::int32_t max);
    // min + (max - min) * NextDouble(), truncated toward zero; no argument check.
    static std::int64_t Next(std::int64_t min, std::int64_t max);
    // [0, 1).
    static double NextDouble();
    static void NextBytes(std::span<std::uint8_t> buffer);

    // Reseeds the calling thread's generator (tests).
    static void Seed(std::int32_t seed);
};

}  // namespace Orvex::Data
