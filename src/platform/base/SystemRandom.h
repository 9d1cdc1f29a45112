// A seeded pseudo-random stream with the semantics and the exact sequence of the .NET seeded
// generator (Knuth's subtractive method), so a battle stream replays from its int32 seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// Not thread-safe: one instance per user.
class SystemRandom {
public:
    SystemRandom();  // seeded from the low 32 bits of the device clock ticks
    explicit SystemRandom(int32_t seed);

    int32_t Next();                      // [0, 2147483647)
    int32_t Next(int32_t maxExclusive);  // [0, max); 0 for 0; ArgumentOutOfRange for < 0
    int32_t Next(int32_t minInclusive, int32_t maxExclusive);  // ArgumentOutOfRange when min > max
    double NextDouble();                                       // [0, 1)
    void NextBytes(std::span<uint8_t> buffer);

private:
    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();

    int32_t seedArray_[56];
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace platform
