// Where the table rules' random draws come from: by default the calling thread's FlintRandom
// generator; a caller with a stream of its own (a battle stream, a scripted test sequence) passes a
// subclass that overrides the draws.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // [0, max); 0 when max is 0; ArgumentOutOfRangeException when max is negative.
    virtual std::int32_t Next(std::int32_t max);
    // [min, max); min when they are equal; ArgumentOutOfRangeException when min > max.
    virtual std::int32_t Next(std::int32_t min, std::int32_t max);
    // [0, 1).
    virtual double NextDouble();
    // min + (max - min) x NextDouble(), truncated: [min, max), min when they are equal.
    virtual std::int64_t NextLong(std::int64_t min, std::int64_t max);

    // The shared source that forwards to FlintRandom.
    static RandomSource& Flint();
};

}  // namespace Orvex::Data
