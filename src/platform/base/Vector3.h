// A single-precision 3D vector in the engine's left-handed, y-up space (forward +z, right +x), with
// the engine's value semantics: == is approximate, normalising a tiny vector gives zero.
#pragma once

#include <string>

#include "platform/base/Vector2.h"

namespace platform {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Implicit both ways, as game code mixes planar and spatial positions freely.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    float operator[](int index) const;  // 0 = x, 1 = y, 2 = z; throws std::out_of_range otherwise
    float& operator[](int index);

    float Magnitude() const;
    float SqrMagnitude() const;
    Vector3 Normalized() const;  // zero when the length is at most 1e-5
    void Normalize();
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    std::string ToString() const;  // "(x.xx, y.yy, z.zz)"

    static float Dot(Vector3 a, Vector3 b);
    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b);
    static float Magnitude(Vector3 v) { return v.Magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.SqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    static float Angle(Vector3 from, Vector3 to);                      // unsigned, degrees
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);  // sign from the axis
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);                // t clamped to [0, 1]
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);  // spherical, lengths lerped
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    static Vector3 Scale(Vector3 a, Vector3 b);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, Vector3 a) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(Vector3 a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
inline Vector3& operator/=(Vector3& a, float d) {
    return a = a / d;
}

// Equal when the squared distance is below 1e-10 (the engine's approximate equality).
bool operator==(Vector3 a, Vector3 b);
inline bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

}  // namespace platform
