#include "data/idle/RandomSource.h"

#include "data/core/FlintRandom.h"

namespace Orvex::Data {

std::int32_t RandomSource::Next(std::int32_t max) {
    return FlintRandom::Next(max);
}

std::int32_t RandomSource::Next(std::int32_t min, std::int32_t max) {
    return FlintRandom::Next(min, max);
}

double RandomSource::NextDouble() {
    return FlintRandom::NextDouble();
}

std::int64_t RandomSource::NextLong(std::int64_t min, std::int64_t max) {
    return FlintRandom::Next(min, max);
}

RandomSource& RandomSource::Flint() {
    // Stateless: one instance serves every thread, each drawing from its own FlintRandom generator.
    static RandomSource flint;
    return flint;
}

}  // namespace Orvex::Data
