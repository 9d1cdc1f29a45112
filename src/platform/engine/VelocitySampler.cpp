#include "platform/engine/VelocitySampler.h"

#include <DetourCommon.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

// Four candidates at once. Every operation is one IEEE single-precision operation per lane (no
// reciprocal or square-root estimates, no fused multiply-add), the comparisons keep the scalar
// code's answers for NaN (an agent standing exactly on a neighbour gives one), so a lane computes
// what the scalar code would.
#if defined(__SSE2__)
struct Lanes {
    __m128 v;
    static Lanes All(float x) { return {_mm_set1_ps(x)}; }
    static Lanes Load(const float* p) { return {_mm_loadu_ps(p)}; }
    void Store(float* p) const { _mm_storeu_ps(p, v); }
};
inline Lanes operator+(Lanes a, Lanes b) {
    return {_mm_add_ps(a.v, b.v)};
}
inline Lanes operator-(Lanes a, Lanes b) {
    return {_mm_sub_ps(a.v, b.v)};
}
inline Lanes operator*(Lanes a, Lanes b) {
    return {_mm_mul_ps(a.v, b.v)};
}
inline Lanes operator/(Lanes a, Lanes b) {
    return {_mm_div_ps(a.v, b.v)};
}
inline Lanes Sqrt(Lanes a) {
    return {_mm_sqrt_ps(a.v)};
}
inline Lanes Negate(Lanes a) {
    return {_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))};
}
inline Lanes Abs(Lanes a) {
    return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)};
}
// a < b ? a : b and a > b ? a : b, as minps and maxps define them.
inline Lanes MinOf(Lanes a, Lanes b) {
    return {_mm_min_ps(a.v, b.v)};
}
inline Lanes MaxOf(Lanes a, Lanes b) {
    return {_mm_max_ps(a.v, b.v)};
}
inline Lanes Less(Lanes a, Lanes b) {
    return {_mm_cmplt_ps(a.v, b.v)};
}
inline Lanes NotLess(Lanes a, Lanes b) {
    return {_mm_cmpnlt_ps(a.v, b.v)};
}
inline Lanes NotGreater(Lanes a, Lanes b) {
    return {_mm_cmpngt_ps(a.v, b.v)};
}
inline Lanes GreaterEqual(Lanes a, Lanes b) {
    return {_mm_cmpge_ps(a.v, b.v)};
}
inline Lanes Greater(Lanes a, Lanes b) {
    return {_mm_cmpgt_ps(a.v, b.v)};
}
inline Lanes operator&(Lanes a, Lanes b) {
    return {_mm_and_ps(a.v, b.v)};
}
// mask ? a : b
inline Lanes Select(Lanes mask, Lanes a, Lanes b) {
    return {_mm_or_ps(_mm_and_ps(mask.v, a.v), _mm_andnot_ps(mask.v, b.v))};
}
#else
struct Lanes {
    float v[4];
    static Lanes All(float x) { return {{x, x, x, x}}; }
    static Lanes Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
    void Store(float* p) const { std::copy(v, v + 4, p); }
    template <typename F>
    static Lanes Each(Lanes a, Lanes b, F f) {
        return {{f(a.v[0], b.v[0]), f(a.v[1], b.v[1]), f(a.v[2], b.v[2]), f(a.v[3], b.v[3])}};
    }
};
// Masks are 1 or 0.
inline Lanes operator+(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x + y; });
}
inline Lanes operator-(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x - y; });
}
inline Lanes operator*(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x * y; });
}
inline Lanes operator/(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x / y; });
}
inline Lanes Sqrt(Lanes a) {
    return Lanes::Each(a, a, [](float x, float) { return std::sqrt(x); });
}
inline Lanes Negate(Lanes a) {
    return Lanes::Each(a, a, [](float x, float) { return -x; });
}
inline Lanes Abs(Lanes a) {
    return Lanes::Each(a, a, [](float x, float) { return std::fabs(x); });
}
inline Lanes MinOf(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x < y ? x : y; });
}
inline Lanes MaxOf(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x > y ? x : y; });
}
inline Lanes Less(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x < y ? 1.0f : 0.0f; });
}
inline Lanes NotLess(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return !(x < y) ? 1.0f : 0.0f; });
}
inline Lanes NotGreater(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return !(x > y) ? 1.0f : 0.0f; });
}
inline Lanes GreaterEqual(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x >= y ? 1.0f : 0.0f; });
}
inline Lanes Greater(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x > y ? 1.0f : 0.0f; });
}
inline Lanes operator&(Lanes a, Lanes b) {
    return Lanes::Each(a, b, [](float x, float y) { return x != 0 && y != 0 ? 1.0f : 0.0f; });
}
inline Lanes Select(Lanes mask, Lanes a, Lanes b) {
    return {{mask.v[0] != 0 ? a.v[0] : b.v[0], mask.v[1] != 0 ? a.v[1] : b.v[1],
             mask.v[2] != 0 ? a.v[2] : b.v[2], mask.v[3] != 0 ? a.v[3] : b.v[3]}};
}
#endif

constexpr int MaxDivisions = 32;
constexpr int MaxRings = 4;
constexpr int MaxPattern = MaxDivisions * MaxRings + 1;
constexpr int PatternSlots = (MaxPattern + 7) / 8 * 8;  // whole groups of the widest lanes

// A ring's step round and half of it, by the number of divisions: the same for every call, and
// four calls into the maths library each would otherwise be a fair part of a small crowd's query.
struct Turns {
    float cs, sn, halfCs, halfSn;
};

const Turns& TurnsFor(int divisions) {
    static const auto table = [] {
        std::array<Turns, MaxDivisions + 1> t{};
        for (int d = 1; d <= MaxDivisions; ++d) {
            const float step = (1.0f / static_cast<float>(d)) * 3.14159265f * 2;
            t[static_cast<size_t>(d)] = {std::cos(step), std::sin(step), std::cos(step * 0.5f),
                                         std::sin(step * 0.5f)};
        }
        return t;
    }();
    return table[static_cast<size_t>(divisions)];
}

// What the candidates are scored against, prepared once a call.
struct Prepared {
    int circles = 0;
    int segments = 0;
    // Circles: towards it (dp) and the side to pass it on (np); its offset from the agent (s) and
    // dot(s, s) less the squared sum of radii (c); its velocity.
    float dpx[VelocitySampler::MaxCircles], dpz[VelocitySampler::MaxCircles];
    float npx[VelocitySampler::MaxCircles], npz[VelocitySampler::MaxCircles];
    float sx[VelocitySampler::MaxCircles], sz[VelocitySampler::MaxCircles];
    float c[VelocitySampler::MaxCircles];
    float vx[VelocitySampler::MaxCircles], vz[VelocitySampler::MaxCircles];
    // Segments: along it (v), from its start to the agent (w), perp(v, w); touched: the agent is
    // within a centimetre, and then its normal counts instead.
    bool touch[VelocitySampler::MaxSegments];
    float svx[VelocitySampler::MaxSegments], svz[VelocitySampler::MaxSegments];
    float swx[VelocitySampler::MaxSegments], swz[VelocitySampler::MaxSegments];
    float perpVW[VelocitySampler::MaxSegments];
    float velx, velz, dvelx, dvelz;
    float invVmax, invHorizTime;
};

namespace narrow {
constexpr int Width = 4;
#include "platform/engine/VelocitySamplerScore.inc"
}  // namespace narrow

// Eight candidates at once where the processor has AVX (the same single-precision operations, so
// the same bits), asked once at run time.
#if defined(__GNUC__) && defined(__x86_64__)
#define ULMARCH_WIDE_LANES 1
#pragma GCC push_options
#pragma GCC target("avx")
namespace wide {
constexpr int Width = 8;
struct Lanes {
    __m256 v;
    static Lanes All(float x) { return {_mm256_set1_ps(x)}; }
    static Lanes Load(const float* p) { return {_mm256_loadu_ps(p)}; }
    void Store(float* p) const { _mm256_storeu_ps(p, v); }
};
inline Lanes operator+(Lanes a, Lanes b) {
    return {_mm256_add_ps(a.v, b.v)};
}
inline Lanes operator-(Lanes a, Lanes b) {
    return {_mm256_sub_ps(a.v, b.v)};
}
inline Lanes operator*(Lanes a, Lanes b) {
    return {_mm256_mul_ps(a.v, b.v)};
}
inline Lanes operator/(Lanes a, Lanes b) {
    return {_mm256_div_ps(a.v, b.v)};
}
inline Lanes Sqrt(Lanes a) {
    return {_mm256_sqrt_ps(a.v)};
}
inline Lanes Negate(Lanes a) {
    return {_mm256_xor_ps(a.v, _mm256_set1_ps(-0.0f))};
}
inline Lanes Abs(Lanes a) {
    return {_mm256_andnot_ps(_mm256_set1_ps(-0.0f), a.v)};
}
inline Lanes MinOf(Lanes a, Lanes b) {
    return {_mm256_min_ps(a.v, b.v)};
}
inline Lanes MaxOf(Lanes a, Lanes b) {
    return {_mm256_max_ps(a.v, b.v)};
}
// The predicates of cmpltps, cmpnltps, cmpngtps, cmpgeps and cmpgtps.
inline Lanes Less(Lanes a, Lanes b) {
    return {_mm256_cmp_ps(a.v, b.v, _CMP_LT_OS)};
}
inline Lanes NotLess(Lanes a, Lanes b) {
    return {_mm256_cmp_ps(a.v, b.v, _CMP_NLT_US)};
}
inline Lanes NotGreater(Lanes a, Lanes b) {
    return {_mm256_cmp_ps(a.v, b.v, _CMP_NGT_US)};
}
inline Lanes GreaterEqual(Lanes a, Lanes b) {
    return {_mm256_cmp_ps(a.v, b.v, _CMP_GE_OS)};
}
inline Lanes Greater(Lanes a, Lanes b) {
    return {_mm256_cmp_ps(a.v, b.v, _CMP_GT_OS)};
}
inline Lanes operator&(Lanes a, Lanes b) {
    return {_mm256_and_ps(a.v, b.v)};
}
inline Lanes Select(Lanes mask, Lanes a, Lanes b) {
    return {_mm256_or_ps(_mm256_and_ps(mask.v, a.v), _mm256_andnot_ps(mask.v, b.v))};
}
#include "platform/engine/VelocitySamplerScore.inc"
}  // namespace wide
#pragma GCC pop_options
#endif

bool& WideLanes() {
#if defined(ULMARCH_WIDE_LANES)
    static bool wide = __builtin_cpu_supports("avx");
#else
    static bool wide = false;
#endif
    return wide;
}

}  // namespace

bool VelocitySampler::UseWideLanes(bool wanted) {
#if defined(ULMARCH_WIDE_LANES)
    static const bool supported = __builtin_cpu_supports("avx");
    WideLanes() = wanted && supported;
#else
    (void)wanted;
#endif
    return WideLanes();
}

void VelocitySampler::AddCircle(const float* position, float radius, const float* velocity,
                                const float* desired) {
    if (circles_ >= MaxCircles) {
        return;
    }
    circle_[circles_++] = Circle{position[0], position[1], position[2], radius,
                                 velocity[0], velocity[2], desired[0],  desired[2]};
}

void VelocitySampler::AddSegment(const float* p, const float* q) {
    if (segments_ >= MaxSegments) {
        return;
    }
    segment_[segments_++] = Segment{p[0], p[2], q[0], q[2]};
}

void VelocitySampler::Sample(const float* position, float radius, float maxSpeed,
                             const float* velocity, const float* desired, float* chosen,
                             const VelocitySamplerParams& params) {
    Prepared pr;
    pr.circles = circles_;
    pr.segments = segments_;
    for (int i = 0; i < circles_; ++i) {
        const Circle& c = circle_[i];
        float dp[3] = {c.px - position[0], c.py - position[1], c.pz - position[2]};
        dtVnormalize(dp);
        const float dv[3] = {c.dvx - desired[0], 0.0f, c.dvz - desired[2]};
        const float origin[3] = {0.0f, 0.0f, 0.0f};
        // Passing on the side the two wanted velocities already part to.
        const bool left = dtTriArea2D(origin, dp, dv) < 0.01f;
        pr.dpx[i] = dp[0];
        pr.dpz[i] = dp[2];
        pr.npx[i] = left ? -dp[2] : dp[2];
        pr.npz[i] = left ? dp[0] : -dp[0];
        pr.sx[i] = c.px - position[0];
        pr.sz[i] = c.pz - position[2];
        const float r = radius + c.radius;
        pr.c[i] = (pr.sx[i] * pr.sx[i] + pr.sz[i] * pr.sz[i]) - r * r;
        pr.vx[i] = c.vx;
        pr.vz[i] = c.vz;
    }
    for (int i = 0; i < segments_; ++i) {
        const Segment& s = segment_[i];
        const float p[3] = {s.px, 0.0f, s.pz};
        const float q[3] = {s.qx, 0.0f, s.qz};
        float along = 0;
        pr.touch[i] = dtDistancePtSegSqr2D(position, p, q, along) < 0.01f * 0.01f;
        pr.svx[i] = s.qx - s.px;
        pr.svz[i] = s.qz - s.pz;
        pr.swx[i] = position[0] - s.px;
        pr.swz[i] = position[2] - s.pz;
        pr.perpVW[i] = pr.svz[i] * pr.swx[i] - pr.svx[i] * pr.swz[i];
    }
    pr.velx = velocity[0];
    pr.velz = velocity[2];
    pr.dvelx = desired[0];
    pr.dvelz = desired[2];
    pr.invHorizTime = 1.0f / params.horizTime;
    pr.invVmax = maxSpeed > 0 ? 1.0f / maxSpeed : FLT_MAX;

    // The pattern: the centre, then rings of points around it, the first on the desired direction.
    // Filled as far as the pattern goes, the last group of four padded with the centre.
    float patx[PatternSlots];
    float patz[PatternSlots];
    int count = 0;
    const int divisions = std::clamp(params.divisions, 1, MaxDivisions);
    const int rings = std::clamp(params.rings, 1, MaxRings);
    const Turns& turns = TurnsFor(divisions);
    const float cs = turns.cs;
    const float sn = turns.sn;
    float dirx = desired[0];
    float dirz = desired[2];
    const float length = std::sqrt(dirx * dirx + dirz * dirz);
    if (length != 0) {
        const float inv = 1.0f / length;
        dirx *= inv;
        dirz *= inv;
    }
    // Every other ring starts half a step round, so the rings' points interleave.
    const float turnCos = turns.halfCs;
    const float turnSin = turns.halfSn;
    const float turnedx = dirx * turnCos - dirz * turnSin;
    const float turnedz = dirx * turnSin + dirz * turnCos;
    patx[count] = 0;
    patz[count] = 0;
    ++count;
    for (int j = 0; j < rings; ++j) {
        const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
        patx[count] = (j % 2 == 0 ? dirx : turnedx) * r;
        patz[count] = (j % 2 == 0 ? dirz : turnedz) * r;
        int clockwise = count;
        int counter = count;
        ++count;
        for (int i = 1; i < divisions - 1; i += 2) {
            patx[count] = patx[clockwise] * cs + patz[clockwise] * sn;
            patz[count] = -patx[clockwise] * sn + patz[clockwise] * cs;
            patx[count + 1] = patx[counter] * cs - patz[counter] * sn;
            patz[count + 1] = patx[counter] * sn + patz[counter] * cs;
            clockwise = count;
            counter = count + 1;
            count += 2;
        }
        if ((divisions & 1) == 0) {
            patx[count] = patx[counter] * cs - patz[counter] * sn;
            patz[count] = patx[counter] * sn + patz[counter] * cs;
            ++count;
        }
    }

    for (int i = count; i % 8 != 0; ++i) {
        patx[i] = 0;
        patz[i] = 0;
    }

    float cx[PatternSlots], cz[PatternSlots];
    float vpen[PatternSlots], vcpen[PatternSlots], tmin[PatternSlots], penalty[PatternSlots];
    const float limit = (maxSpeed + 0.001f) * (maxSpeed + 0.001f);
    float radiusNow = maxSpeed * (1.0f - params.velBias);
    float resx = desired[0] * params.velBias;
    float resz = desired[2] * params.velBias;
    const bool wideLanes = WideLanes();
    for (int k = 0; k < params.depth; ++k) {
#if defined(ULMARCH_WIDE_LANES)
        if (wideLanes) {
            wide::ScoreRound(pr, params, patx, patz, count, resx, resz, radiusNow, limit, cx, cz,
                             vpen, vcpen, tmin, penalty);
        } else
#endif
        {
            narrow::ScoreRound(pr, params, patx, patz, count, resx, resz, radiusNow, limit, cx, cz,
                               vpen, vcpen, tmin, penalty);
        }
        // In pattern order, as Detour: a candidate over the speed is not tried (its penalty NaN);
        // one whose distance penalties already leave no room under the best so far, or that hits
        // something sooner than the best could afford, is passed over without its score. That
        // rule only ever passes over, so it is asked (a division) only of a candidate that would
        // win.
        float minPenalty = FLT_MAX;
        float bestx = 0;
        float bestz = 0;
        for (int i = 0; i < count; ++i) {
            if (!(penalty[i] < minPenalty)) {
                continue;
            }
            const float room = (minPenalty - vpen[i]) - vcpen[i];
            const float threshold = (params.weightToi / room - 0.1f) * params.horizTime;
            if (threshold - params.horizTime > -FLT_EPSILON || tmin[i] < threshold) {
                continue;
            }
            minPenalty = penalty[i];
            bestx = cx[i];
            bestz = cz[i];
        }
        resx = bestx;
        resz = bestz;
        radiusNow *= 0.5f;
    }
    chosen[0] = resx;
    chosen[1] = 0;
    chosen[2] = resz;
}

}  // namespace platform
