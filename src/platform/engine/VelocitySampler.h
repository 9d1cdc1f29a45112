// Adaptive velocity sampling against reciprocal velocity obstacles, as Detour's obstacle avoidance
// query does it, with the same arithmetic in the same order so it picks the same velocity to the
// bit; it scores a ring's candidates four at a time (SSE), eight where the processor has AVX,
// instead of one by one, which is where a crowd spends its avoidance. Detour's early outs only skip
// candidates that cannot win, so each candidate's full score is computed and the same rule
// decides, in pattern order, which ones count.
#pragma once

namespace platform {

struct VelocitySamplerParams {
    float velBias = 0.5f;
    float weightDesVel = 2.0f;
    float weightCurVel = 0.75f;
    float weightSide = 0.75f;
    float weightToi = 2.5f;
    float horizTime = 2.5f;
    int divisions = 7;  // samples around a ring
    int rings = 2;
    int depth = 3;  // refinements, each around the previous best at half the radius
};

class VelocitySampler {
public:
    static constexpr int MaxCircles = 8;
    static constexpr int MaxSegments = 8;

    void Reset() { circles_ = segments_ = 0; }
    // Positions and velocities as x, y, z; y plays no part but in the direction to a circle.
    // Beyond the capacity, further obstacles are left out (as Detour does).
    void AddCircle(const float* position, float radius, const float* velocity,
                   const float* desired);
    void AddSegment(const float* p, const float* q);
    int circles() const { return circles_; }
    // Whether to score eight candidates at once where the processor can (the default); answers
    // whether it now does. Both widths choose alike: tests compare them.
    static bool UseWideLanes(bool wanted);
    int segments() const { return segments_; }

    // The chosen velocity into chosen (its y 0).
    void Sample(const float* position, float radius, float maxSpeed, const float* velocity,
                const float* desired, float* chosen, const VelocitySamplerParams& params);

private:
    struct Circle {
        float px, py, pz, radius;
        float vx, vz, dvx, dvz;
    };
    struct Segment {
        float px, pz, qx, qz;
    };
    Circle circle_[MaxCircles];
    Segment segment_[MaxSegments];
    int circles_ = 0;
    int segments_ = 0;
};

}  // namespace platform
