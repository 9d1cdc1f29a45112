// Single-precision scalar maths with the game engine's semantics: clamps, interpolation, angles,
// and rounding that never invokes undefined behaviour on NaN or out-of-range values.
#pragma once

namespace platform {

struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI / 180.0f;  // 0.0174532924
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float Epsilon = 1.401298e-45f;  // smallest positive subnormal
    static constexpr float Infinity = __builtin_huge_valf();
    static constexpr float NegativeInfinity = -__builtin_huge_valf();

    static float Abs(float f);
    static int Abs(int v);  // int.MinValue stays int.MinValue (wraps)
    static float Min(float a, float b);
    static float Max(float a, float b);
    static int Min(int a, int b);
    static int Max(int a, int b);
    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float f);
    static float Log(float f);
    static float Log10(float f);
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Floor(float f);
    static float Ceil(float f);
    static float Round(float f);  // half to even

    // Saturating conversions: NaN gives 0, values beyond int32 give its nearest bound.
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);  // half to even

    static float Sign(float f);  // 1 for zero and positives, -1 otherwise
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);  // t clamped to [0, 1]
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);  // 0 when a == b
    static float MoveTowards(float current, float target, float maxDelta);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float DeltaAngle(float current,
                            float target);  // shortest difference in degrees, (-180, 180]
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target; deltaTime is passed in (no hidden clock).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static bool Approximately(float a, float b);
    static bool IsPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);
};

}  // namespace platform
