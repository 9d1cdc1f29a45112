// SharedRandom: the program-wide random generator of the engine side (camera choices, picks without a
// caller's stream): integer draws in a half-open range and reseeding, which makes every later draw of
// the run follow from the seed. Seeded from the device clock at first use. Main thread.
#pragma once

#include <cstdint>

namespace Flint {

class SharedRandom {
public:
    // Uniform in [min, max); min when max <= min.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // Uniform in [min, max) for floats; min when max <= min.
    static float Range(float min, float max);
    static void InitState(std::int32_t seed);
};

}  // namespace Flint
