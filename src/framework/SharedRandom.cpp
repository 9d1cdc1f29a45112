/*
 * Both Range overloads and InitState share one function-local generator, seeded from the low 32
 * bits of the clock's ticks on first use.
 */
#include "framework/SharedRandom.h"

#include <random>

#include "platform/base/DeviceClock.h"

namespace Flint {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(static_cast<std::uint32_t>(platform::DeviceClock::UtcNowTicks()));
    return generator;
}
}  // namespace

std::int32_t SharedRandom::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    // The span can exceed int32 (e.g. [INT_MIN, INT_MAX)): draw in 64 bits.
    std::uniform_int_distribution<std::int64_t> draw(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<std::int32_t>(draw(Generator()));
}

float SharedRandom::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min instead of reaching the
    // distribution, which requires min <= max.
    if (!(max > min)) return min;
    std::uniform_real_distribution<float> draw(min, max);
    return draw(Generator());
}

void SharedRandom::InitState(std::int32_t seed) { Generator().seed(static_cast<std::uint32_t>(seed)); }

}  // namespace Flint
