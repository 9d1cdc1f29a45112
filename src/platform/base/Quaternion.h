// A single-precision rotation in the engine's left-handed, y-up space. Euler angles are in degrees and
// apply z first, then x, then y (roll, pitch, yaw); == compares the rotations approximately.
#pragma once

#include <string>

#include "platform/base/Vector3.h"

namespace platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    Vector3 EulerAngles() const;                               // each angle in [0, 360)
    static Quaternion AngleAxis(float degrees, Vector3 axis);  // identity for a zero axis
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Rotation whose forward is `forward` and whose up lies in the plane of forward and `up`;
    // identity for a zero forward; a forward parallel to up turns from Forward() the shortest way.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);  // identity when the length is tiny
    Quaternion Normalized() const { return Normalize(*this); }
    static float Dot(Quaternion a, Quaternion b);
    static float Angle(Quaternion a, Quaternion b);  // degrees, 0 when approximately equal

    static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised, shortest path
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    std::string ToString() const;  // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)"
};

Quaternion operator*(Quaternion lhs, Quaternion rhs);  // lhs applied after rhs
Vector3 operator*(Quaternion rotation, Vector3 point);
inline Quaternion& operator*=(Quaternion& lhs, Quaternion rhs) {
    return lhs = lhs * rhs;
}

// Equal when the rotations are within about 0.16 degrees (|dot| test as the engine does).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace platform
