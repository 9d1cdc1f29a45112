// The engine's shared random generator (xorshift128): one process-wide stream, reseeded with
// InitState so that every later draw follows from the seed.
#pragma once

#include <cstdint>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace platform {

// Seeded from the device clock until the first InitState. Thread-safe.
class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
    };

    static void InitState(int32_t seed);
    static State GetState();
    static void SetState(State state);  // an all-zero state is replaced by the state of seed 0

    // Integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();               // [0, 1], both ends included
    static Vector2 InsideUnitCircle();  // uniform over the disc of radius 1
    static Vector3 InsideUnitSphere();  // uniform over the ball of radius 1
    static Vector3 OnUnitSphere();      // uniform over the sphere surface
    static uint32_t NextUInt();         // raw 32-bit draw
};

}  // namespace platform
