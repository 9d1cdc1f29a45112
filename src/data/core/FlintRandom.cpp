/*
 * Draws integers, fractions and bytes from one Mersenne Twister per thread. Every method goes
 * through Rnd(), so each draw moves the sequence that the others on that thread continue. To
 * repeat a run, call Seed first and then make the same calls in the same order.
 */
#include "data/core/FlintRandom.h"

#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {
namespace {

std::uint32_t ClockSeed() {
    // Low 32 bits of the local ticks, taken as a signed number and handed on bit for bit.
    const auto low =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::DateTime::Now().Ticks()));
    return static_cast<std::uint32_t>(low);
}

}  // namespace

std::mt19937& FlintRandom::Rnd() {
    // Being thread_local, the generator needs no lock; the returned reference must not be handed
    // to another thread.
    thread_local std::mt19937 rnd(ClockSeed());
    return rnd;
}

std::int32_t FlintRandom::Next(std::int32_t max) {
    if (max < 0)
        throw platform::ArgumentOutOfRangeException("'maxValue' must be greater than zero.");
    // Must return before the distribution is built, since 0 - 1 would wrap to 4294967295. No
    // random number is used up.
    if (max == 0)
        return 0;
    return static_cast<std::int32_t>(std::uniform_int_distribution<std::uint32_t>(
        0, static_cast<std::uint32_t>(max) - 1)(Rnd()));
}

std::int32_t FlintRandom::Next(std::int32_t min, std::int32_t max) {
    if (min > max)
        throw platform::ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
    if (min == max)
        return min;
    // Subtracts in 64 bits because the span may exceed an int32: the full range gives 4294967295,
    // which still fits the unsigned type.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    const std::uint32_t offset = std::uniform_int_distribution<std::uint32_t>(0, span - 1)(Rnd());
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + offset);
}

std::int64_t FlintRandom::Next(std::int64_t min, std::int64_t max) {
    // The difference wraps like 64-bit arithmetic; |x| < 2^63, so the conversion back is defined.
    const auto d = static_cast<std::int64_t>(static_cast<std::uint64_t>(max) -
                                             static_cast<std::uint64_t>(min));
    // With min above max the difference is negative and the range runs downward: Next(10, 0)
    // yields 1 to 10. Equal bounds answer min but still use up a draw. Beyond a span of 2^53 not
    // every value can come up.
    const double x = static_cast<double>(d) * NextDouble();
    const auto step = static_cast<std::int64_t>(x);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) +
                                     static_cast<std::uint64_t>(step));
}

double FlintRandom::NextDouble() {
    // 53 random bits over 2^53: never 1.
    std::mt19937& rnd = Rnd();
    // 27 high bits, then 26 low bits. Two statements fix the order of the draws, which a single
    // expression would leave open.
    const std::uint64_t a = rnd() >> 5;
    const std::uint64_t b = rnd() >> 6;
    return static_cast<double>((a << 26) | b) / 9007199254740992.0;
}

void FlintRandom::NextBytes(std::span<std::uint8_t> buffer) {
    std::mt19937& rnd = Rnd();
    // One draw per byte, keeping its top 8 bits; an empty buffer leaves the sequence where it was.
    for (std::uint8_t& b : buffer)
        b = static_cast<std::uint8_t>(rnd() >> 24);
}

void FlintRandom::Seed(std::int32_t seed) {
    // On a thread's first use the clock seed is set and then replaced here. Generators of other
    // threads keep their state.
    Rnd().seed(static_cast<std::uint32_t>(seed));
}

}  // namespace Orvex::Data
