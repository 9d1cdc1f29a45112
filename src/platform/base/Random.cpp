/*
 * Draws every number from one process-wide xorshift generator guarded by its mutex. The public
 * methods take the lock and call the generator's own methods, which do not lock; the two Range
 * overloads go through NextUInt and Value instead, because the mutex cannot be locked twice by one
 * thread. The point samplers hold the lock for all their draws, so other threads cannot take
 * numbers in between.
 */
#include "platform/base/Random.h"

#include <cmath>
#include <mutex>

#include "platform/base/DeviceClock.h"
#include "platform/base/Mathf.h"

namespace platform {

namespace {

struct Generator {
    std::mutex mutex;
    bool seeded = false;
    Random::State state{};

    void Seed(int32_t seed) {
        uint32_t s = static_cast<uint32_t>(seed);
        state.s0 = s;
        // Unsigned arithmetic wraps by definition, and the added 1 keeps the state from being all
        // zero: seed 0 gives s1 = 1.
        state.s1 = state.s0 * 1812433253u + 1u;
        state.s2 = state.s1 * 1812433253u + 1u;
        state.s3 = state.s2 * 1812433253u + 1u;
        seeded = true;
    }

    void EnsureSeeded() {
        if (!seeded)
            Seed(static_cast<int32_t>(static_cast<uint64_t>(DeviceClock::UtcNowTicks())));
    }

    uint32_t Next() {
        EnsureSeeded();
        uint32_t t = state.s0 ^ (state.s0 << 11);
        state.s0 = state.s1;
        state.s1 = state.s2;
        state.s2 = state.s3;
        // s3 still holds its old value here, already copied to s2.
        state.s3 = state.s3 ^ (state.s3 >> 19) ^ t ^ (t >> 8);
        return state.s3;
    }

    // The low 23 bits run from 0 to 8388607, so both 0 and 1 can occur.
    float Value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }
};

Generator& Gen() {
    static Generator g;
    return g;
}

}  // namespace

void Random::InitState(int32_t seed) {
    Generator& g = Gen();
    std::lock_guard lock(g.mutex);
    g.Seed(seed);
}

Random::State Random::GetState() {
    Generator& g = Gen();
    std::lock_guard lock(g.mutex);
    g.EnsureSeeded();
    return g.state;
}

void Random::SetState(State state) {
    Generator& g = Gen();
    std::lock_guard lock(g.mutex);
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) {
        g.Seed(0);  // xorshift never leaves the all-zero state
        return;
    }
    g.state = state;
    g.seeded = true;
}

uint32_t Random::NextUInt() {
    Generator& g = Gen();
    std::lock_guard lock(g.mutex);
    return g.Next();
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Unsigned subtraction holds spans that would overflow int32_t. For [-5, 5) the span is 10,
    // and a remainder of 7 gives 2. The early return above uses up no draw.
    uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
    uint32_t r = NextUInt() % span;
    return static_cast<int32_t>(static_cast<uint32_t>(minInclusive) + r);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() {
    Generator& g = Gen();
    std::lock_guard lock(g.mutex);
    return g.Value();
}

Vector2 Random::InsideUnitCircle() {
    Generator& g = Gen();
    std::lock_guard lock(g.mutex);
    float angle = g.Value() * 2.0f * Mathf::PI;
    // Area grows with the square of the radius, so without the root points would crowd the centre.
    float radius = std::sqrt(g.Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::InsideUnitSphere() {
    Generator& g = Gen();
    std::lock_guard lock(g.mutex);
    while (true) {
        Vector3 v(g.Value() * 2.0f - 1.0f, g.Value() * 2.0f - 1.0f, g.Value() * 2.0f - 1.0f);
        if (v.SqrMagnitude() <= 1.0f)
            return v;
    }
}

Vector3 Random::OnUnitSphere() {
    Generator& g = Gen();
    std::lock_guard lock(g.mutex);
    while (true) {
        Vector3 v(g.Value() * 2.0f - 1.0f, g.Value() * 2.0f - 1.0f, g.Value() * 2.0f - 1.0f);
        float sq = v.SqrMagnitude();
        // Dropping the cube's corners keeps directions even, and the lower bound avoids dividing
        // by almost zero.
        if (sq <= 1.0f && sq > 1e-6f)
            return v / std::sqrt(sq);
    }
}

}  // namespace platform
