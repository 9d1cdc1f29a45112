/*
 * Provides stateless float and int helpers: thin wrappers over <cmath>, then clamping,
 * interpolation, angle and power-of-two functions built on one another. Float-to-int conversions
 * round first and then pass through SaturateToInt. Repeat does the wrapping for PingPong and for
 * the angle functions, which work in degrees. SmoothDamp keeps its state in the caller's
 * currentVelocity, so the same variable must be handed back on the next step.
 */
#include "platform/base/Mathf.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Casting NaN or an out-of-range float to int is undefined, so those cases are settled before the
// cast. The upper test uses >= because 2^31 is exact as a float but one more than int can hold;
// the lower test uses < because -2^31 still fits.
int SaturateToInt(float f) {
    if (std::isnan(f))
        return 0;
    if (f >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (f < -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

}  // namespace

float Mathf::Abs(float f) {
    return std::fabs(f);
}
int Mathf::Abs(int v) {
    // Negating as unsigned makes the smallest int wrap to itself, where signed negation would
    // overflow.
    return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v;
}
float Mathf::Min(float a, float b) {
    // A NaN in either argument makes the comparison false, so b is returned; Max behaves the same
    // way.
    return a < b ? a : b;
}
float Mathf::Max(float a, float b) {
    return a > b ? a : b;
}
int Mathf::Min(int a, int b) {
    return a < b ? a : b;
}
int Mathf::Max(int a, int b) {
    return a > b ? a : b;
}
float Mathf::Sqrt(float f) {
    return std::sqrt(f);
}
float Mathf::Pow(float f, float p) {
    return std::pow(f, p);
}
float Mathf::Exp(float f) {
    return std::exp(f);
}
float Mathf::Log(float f) {
    return std::log(f);
}
float Mathf::Log10(float f) {
    return std::log10(f);
}
float Mathf::Sin(float f) {
    return std::sin(f);
}
float Mathf::Cos(float f) {
    return std::cos(f);
}
float Mathf::Tan(float f) {
    return std::tan(f);
}
float Mathf::Asin(float f) {
    return std::asin(f);
}
float Mathf::Acos(float f) {
    return std::acos(f);
}
float Mathf::Atan(float f) {
    return std::atan(f);
}
float Mathf::Atan2(float y, float x) {
    return std::atan2(y, x);
}
float Mathf::Floor(float f) {
    return std::floor(f);
}
float Mathf::Ceil(float f) {
    return std::ceil(f);
}
float Mathf::Round(float f) {
    return std::nearbyint(f);
}  // default rounding mode is half to even

int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}
int Mathf::RoundToInt(float f) {
    return SaturateToInt(std::nearbyint(f));
}

float Mathf::Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

float Mathf::Clamp(float value, float min, float max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a != b)
        return Clamp01((value - a) / (b - a));
    return 0.0f;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upwards: t = -30 with length 360 gives -30 + 360
    // = 330. The clamp catches rounding error that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // The wrapped value rises to length and then falls: t = 4 with length 3 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Anything over half a turn is shorter the other way: 10 to 350 wraps to 340 and becomes -20.
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    // Unwraps target to lie next to current, so the result may leave 0..360: 350 towards 10 by 5
    // aims at 370 and gives 355.
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // The lower bound keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of e^-x, which decays both distance and velocity.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

bool Mathf::IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1)
        return 1;
    // Subtracting one first lets an exact power map to itself. The shifts then fill every lower
    // bit: 5 becomes 4, then 7, and the final increment gives 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v += 1u;
    // Above 2^30 the next power would be 2^31, which int cannot hold, so the result is capped.
    return v > 0x40000000u ? 0x40000000 : static_cast<int>(v);
}

}  // namespace platform
