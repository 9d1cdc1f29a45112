/*
 * Implements the 2D vector's measuring, interpolation, clamping and text output as plain
 * arithmetic on x and y. Functions that divide by a length first deal with the zero or tiny case,
 * so that degenerate input gives a defined result. Angles are returned in degrees.
 */
#include "platform/base/Vector2.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/Mathf.h"
#include "platform/base/NumberFormat.h"

namespace platform {

float Vector2::operator[](int index) const {
    if (index == 0)
        return x;
    if (index == 1)
        return y;
    throw std::out_of_range("Vector2 index must be 0 or 1");
}

float& Vector2::operator[](int index) {
    if (index == 0)
        return x;
    if (index == 1)
        return y;
    throw std::out_of_range("Vector2 index must be 0 or 1");
}

float Vector2::Magnitude() const {
    return std::sqrt(x * x + y * y);
}
float Vector2::SqrMagnitude() const {
    return x * x + y * y;
}

Vector2 Vector2::Normalized() const {
    Vector2 v = *this;
    v.Normalize();
    return v;
}

void Vector2::Normalize() {
    float mag = Magnitude();
    // A NaN magnitude fails this comparison too, so such a vector also becomes zero.
    if (mag > 1e-5f) {
        *this = *this / mag;
    } else {
        *this = Zero();
    }
}

std::string Vector2::ToString() const {
    return "(" + NumberFormat::Format(x, "F2") + ", " + NumberFormat::Format(y, "F2") + ")";
}

float Vector2::Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float unsignedAngle = Angle(from, to);
    // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, giving +90.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    float toX = target.x - current.x;
    float toY = target.y - current.y;
    float sqDist = toX * toX + toY * toY;
    // The zero test prevents 0 / 0 below. A negative delta must not count as reaching the target,
    // although its square is positive; it moves away from the target instead. From (0, 0) to (3,
    // 4) with delta 2, the distance is 5 and the result (1.2, 1.6).
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqDist);
    return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta};
}

Vector2 Vector2::Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}
Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.SqrMagnitude();
    // Comparing squares saves the root for short vectors, and mag cannot be zero inside the
    // branch.
    if (sq > maxLength * maxLength) {
        float mag = std::sqrt(sq);
        return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
}

Vector2 Vector2::Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

// The normal must have unit length, since nothing here divides by it. Direction (1, -1) on normal
// (0, 1) gives factor 2 and the result (1, 1).
Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
}

bool operator==(Vector2 a, Vector2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    // Being a tolerance, this is not transitive: a may equal b and b equal c while a differs from
    // c.
    return dx * dx + dy * dy < 9.99999944e-11f;
}

}  // namespace platform
