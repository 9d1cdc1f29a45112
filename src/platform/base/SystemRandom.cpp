/*
 * Produces a repeatable number stream from a table of 55 values that the seed fills and mixes.
 * Each draw subtracts one table entry from another, stores the result back and moves two cursors
 * on, and all public methods are built on such draws. The sequence therefore depends on the order
 * and kind of calls, not on the seed alone.
 */
#include "platform/base/SystemRandom.h"

#include <climits>

#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/IntMath.h"

namespace platform {

namespace {

constexpr int32_t kMBig = INT32_MAX;
constexpr int32_t kMSeed = 161803398;

}  // namespace

SystemRandom::SystemRandom()
    : SystemRandom(static_cast<int32_t>(
          static_cast<uint32_t>(static_cast<uint64_t>(DeviceClock::UtcNowTicks())))) {}

SystemRandom::SystemRandom(int32_t seed) {
    // INT32_MIN has no positive counterpart, so it shares the stream of INT32_MAX. The sign is
    // dropped otherwise: 5 and -5 give the same stream.
    int32_t subtraction = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    int32_t mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    // Large seeds drive the first values negative; the reference arithmetic wraps there, so it
    // is reproduced in two's complement rather than left to signed overflow.
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8, ... reach each slot from 1 to 54
        // exactly once.
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = IntMath::WrapSub(mj, mk);
        if (mk < 0)
            mk = IntMath::WrapAdd(mk, kMBig);
        mj = seedArray_[ii];
    }
    // Mixes in place, so the order matters: from i = 25 on, the subtracted entry has already been
    // updated in the same pass.
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = IntMath::WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0)
                seedArray_[i] = IntMath::WrapAdd(seedArray_[i], kMBig);
        }
    }
    seedArray_[0] = 0;
    inext_ = 0;
    inextp_ = 21;
}

// Slots 1 to 55 form a ring and slot 0 stays unused. The cursors keep their distance of 21, so the
// first draw stores entry 1 minus entry 22 in slot 1.
int32_t SystemRandom::InternalSample() {
    int locINext = inext_ + 1;
    int locINextp = inextp_ + 1;
    if (locINext >= 56)
        locINext = 1;
    if (locINextp >= 56)
        locINextp = 1;
    int32_t retVal = IntMath::WrapSub(seedArray_[locINext], seedArray_[locINextp]);
    // The top value is excluded so that Sample stays below 1.
    if (retVal == kMBig)
        retVal--;
    if (retVal < 0)
        retVal = IntMath::WrapAdd(retVal, kMBig);
    seedArray_[locINext] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    return retVal;
}

double SystemRandom::Sample() {
    return InternalSample() * (1.0 / kMBig);
}

// Takes two draws, first the magnitude and then the sign. The signed value is shifted to
// 0..4294967292 and divided by 4294967293, which keeps the result below 1.
double SystemRandom::SampleForLargeRange() {
    int32_t result = InternalSample();
    bool negative = InternalSample() % 2 == 0;
    if (negative)
        result = -result;
    double d = result;
    d += (INT32_MAX - 1);
    d /= 2.0 * static_cast<uint32_t>(INT32_MAX) - 1;
    return d;
}

int32_t SystemRandom::Next() {
    return InternalSample();
}

int32_t SystemRandom::Next(int32_t maxExclusive) {
    if (maxExclusive < 0)
        throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.");
    // Uses up one draw even when the bound is 0.
    return static_cast<int32_t>(Sample() * maxExclusive);
}

int32_t SystemRandom::Next(int32_t minInclusive, int32_t maxExclusive) {
    if (minInclusive > maxExclusive)
        throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
    int64_t range = static_cast<int64_t>(maxExclusive) - minInclusive;
    // A span wider than INT32_MAX, such as -2000000000 to 2000000000, needs more steps than one
    // draw offers and consumes two. The offset is then added in 64 bits, because the scaled value
    // alone may not fit an int32.
    if (range <= INT32_MAX)
        return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minInclusive;
    return static_cast<int32_t>(
        static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minInclusive);
}

double SystemRandom::NextDouble() {
    return Sample();
}

void SystemRandom::NextBytes(std::span<uint8_t> buffer) {
    // One full draw per byte, so filling n bytes advances the stream by n.
    for (uint8_t& b : buffer)
        b = static_cast<uint8_t>(InternalSample() % 256);
}

}  // namespace platform
