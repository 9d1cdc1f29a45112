// A single-precision 2D vector (positions on screen and in UI, planar directions) with the game
// engine's value semantics: == is approximate, normalising a tiny vector gives zero.
#pragma once

#include <string>

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    float operator[](int index) const;  // 0 = x, 1 = y; throws std::out_of_range otherwise
    float& operator[](int index);

    float Magnitude() const;
    float SqrMagnitude() const;
    Vector2 Normalized() const;  // zero when the length is at most 1e-5
    void Normalize();
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    std::string ToString() const;  // "(x.xx, y.yy)"

    static float Dot(Vector2 a, Vector2 b);
    static float Distance(Vector2 a, Vector2 b);
    static float Angle(Vector2 from, Vector2 to);        // unsigned, degrees
    static float SignedAngle(Vector2 from, Vector2 to);  // counter-clockwise positive
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);  // t clamped to [0, 1]
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 Scale(Vector2 a, Vector2 b);
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Perpendicular(Vector2 v);  // turned 90 degrees counter-clockwise
    static Vector2 Reflect(Vector2 direction, Vector2 normal);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
constexpr Vector2 operator/(Vector2 a, Vector2 b) {
    return {a.x / b.x, a.y / b.y};
}
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
inline Vector2& operator/=(Vector2& a, float d) {
    return a = a / d;
}

// Equal when the squared distance is below 1e-10 (the engine's approximate equality).
bool operator==(Vector2 a, Vector2 b);
inline bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace platform
