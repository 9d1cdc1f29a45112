/*
 * Implements the 3D vector's arithmetic, from lengths and angles to projection, turning and damped
 * motion. Slerp and RotateTowards split their inputs into length and unit direction, let TurnUnit
 * rotate the direction, and scale the result back; when either input is too short to have a
 * direction they fall back to straight-line movement. The only state carried between calls is the
 * velocity that SmoothDamp updates through its reference parameter.
 */
#include "platform/base/Vector3.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/Mathf.h"
#include "platform/base/NumberFormat.h"

namespace platform {

float Vector3::operator[](int index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index must be 0, 1 or 2");
    }
}

float& Vector3::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index must be 0, 1 or 2");
    }
}

float Vector3::Magnitude() const {
    return std::sqrt(x * x + y * y + z * z);
}
float Vector3::SqrMagnitude() const {
    return x * x + y * y + z * z;
}

Vector3 Vector3::Normalized() const {
    Vector3 v = *this;
    v.Normalize();
    return v;
}

void Vector3::Normalize() {
    float mag = Magnitude();
    if (mag > 1e-5f) {
        *this = *this / mag;
    } else {
        *this = Zero();
    }
}

std::string Vector3::ToString() const {
    return "(" + NumberFormat::Format(x, "F2") + ", " + NumberFormat::Format(y, "F2") + ", " +
           NumberFormat::Format(z, "F2") + ")";
}

float Vector3::Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The result is perpendicular to both inputs, and swapping them flips its sign: (1, 0, 0) with (0,
// 1, 0) gives (0, 0, 1). Parallel inputs give zero.
Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Without the clamp, a quotient rounded just beyond 1 or -1 would make acos return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

// The axis only decides the sign, by whether it points to the same side as the cross product. The
// size is the plain angle between the vectors, not one measured around the axis.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    Vector3 c = Cross(from, to);
    float sign = Mathf::Sign(axis.x * c.x + axis.y * c.y + axis.z * c.z);
    return unsignedAngle * sign;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

namespace {

// Turns unit vector a towards unit vector b by the given angle in radians within their plane.
Vector3 TurnUnit(Vector3 a, Vector3 b, float angle) {
    // Both inputs must be unit vectors. The cross product gives the rotation axis, and crossing
    // that with a gives the direction at right angles to a on b's side. For a = (1, 0, 0) and b =
    // (0, 1, 0), axis is (0, 0, 1) and perp is (0, 1, 0).
    Vector3 axis = Vector3::Cross(a, b);
    // The 0.9 test keeps the helper vector well away from a, so the replacement cross product has
    // a length of at least about 0.43 and can be normalised.
    if (axis.SqrMagnitude() < 1e-12f) {
        // Parallel or opposite: pick any axis perpendicular to a.
        axis = Vector3::Cross(a, std::fabs(a.x) < 0.9f ? Vector3::Right() : Vector3::Up());
    }
    axis.Normalize();
    Vector3 perp = Vector3::Cross(axis, a);
    return a * std::cos(angle) + perp * std::sin(angle);
}

}  // namespace

// Direction turns at an even rate while length changes linearly. From (2, 0, 0) to (0, 4, 0) at t
// = 0.5, the angle is 45 degrees and the length 3, giving about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float magA = a.Magnitude();
    float magB = b.Magnitude();
    // A near-zero vector has no usable direction, and dividing by its length would blow up. The
    // unclamped form suffices because t is already limited.
    if (magA < 1e-5f || magB < 1e-5f)
        return LerpUnclamped(a, b, t);
    Vector3 ua = a / magA;
    Vector3 ub = b / magB;
    float omega = std::acos(Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f));
    float mag = magA + (magB - magA) * t;
    return TurnUnit(ua, ub, omega * t) * mag;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    float toX = target.x - current.x;
    float toY = target.y - current.y;
    float toZ = target.z - current.z;
    float sqDist = toX * toX + toY * toY + toZ * toZ;
    // Returning the target itself, rather than a computed point, makes arrival exact and avoids
    // dividing by a zero distance.
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqDist);
    return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta,
            current.z + toZ / dist * maxDistanceDelta};
}

// The angle and the length are limited separately: the direction turns by at most maxRadiansDelta
// while the length moves towards the target's by maxMagnitudeDelta.
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float magCur = current.Magnitude();
    float magTgt = target.Magnitude();
    float mag = Mathf::MoveTowards(magCur, magTgt, maxMagnitudeDelta);
    if (magCur < 1e-5f || magTgt < 1e-5f)
        return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 uc = current / magCur;
    Vector3 ut = target / magTgt;
    float omega = std::acos(Mathf::Clamp(Dot(uc, ut), -1.0f, 1.0f));
    // Capping at omega stops the turn at the target direction. A zero or negative step leaves the
    // direction alone, and only the length changes.
    float step = Mathf::Min(omega, maxRadiansDelta);
    if (step <= 0.0f)
        return uc * mag;
    return TurnUnit(uc, ut, step) * mag;
}

// Moves like a damped spring. The caller must keep currentVelocity and pass it back on each step,
// because the motion continues from it.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The lower bound keeps the division for omega finite.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of e^-x, the decay over this step. At deltaTime 0 it is 1 and temp
    // is zero, so the position stays at current.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    // The real target is saved because target is rebased below once change has been limited; the
    // overshoot test needs the real one.
    Vector3 originalTo = target;
    // Limiting the distance the spring sees is what limits its speed.
    float maxChange = maxSpeed * smoothTime;
    change = ClampMagnitude(change, maxChange);
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // The dot product is positive when output lies beyond the target as seen from current.
        output = originalTo;
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : Zero();
    }
    return output;
}

Vector3 Vector3::Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.SqrMagnitude();
    if (sq > maxLength * maxLength) {
        float mag = std::sqrt(sq);
        return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
    }
    return v;
}

// Dividing by the squared length means onNormal need not be normalised: (3, 4, 0) onto (2, 0, 0)
// has dot 6 and sqrMag 4, giving (3, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon)
        return Zero();
    float dot = Dot(v, onNormal);
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
}

// Removes the part of v along the normal, which may have any usable length. A normal too short to
// define a plane leaves v unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon)
        return v;
    float dot = Dot(v, planeNormal);
    return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
            v.z - planeNormal.z * dot / sqrMag};
}

// Unlike the projections, this does not divide by the normal's length, so callers must pass a unit
// normal.
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y,
            factor * normal.z + direction.z};
}

bool operator==(Vector3 a, Vector3 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float dz = a.z - b.z;
    // Equal means closer than about 1e-5 overall, not per component. A vector containing NaN is
    // unequal even to itself.
    return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
}

}  // namespace platform
