/*
 * Converts rotations between Euler angles, axis and angle, basis vectors and quaternions, and
 * combines, blends and applies them. Everything works on values, with no shared state.
 * LookRotation builds a basis and falls back to FromToRotation when forward and up are parallel,
 * which in turn uses AngleAxis for opposite vectors. Slerp and Lerp clamp t and pass it to their
 * unclamped forms, and RotateTowards turns an angle limit into a t for SlerpUnclamped. Applying a
 * rotation to a point and measuring an angle both assume unit quaternions.
 */
#include "platform/base/Quaternion.h"

#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/base/NumberFormat.h"

namespace platform {

namespace {

// The dot of two unit quaternions is the cosine of half the angle between them, so this margin is
// about 2 * acos(0.999999), or 0.16 degrees.
constexpr float kDotEpsilon = 0.000001f;

bool IsEqualUsingDot(float dot) {
    return dot > 1.0f - kDotEpsilon;
}

// fmod keeps the sign of its input: 450 becomes 90, and -90 stays -90 until 360 is added to give
// 270. The last test is needed because a tiny negative such as -1e-9 plus 360 rounds to exactly
// 360, which must become 0.
float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

// Rotation from an orthonormal basis given as its three columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Each branch solves for one component first, where s is four times that component, and
    // divides the others by s. Choosing by the trace and the largest diagonal entry keeps s well
    // away from zero. For a half turn about y the diagonal is -1, 1, -1: the trace is negative,
    // the third branch gives s = 4, and the result is y = 1, w = 0.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Quaternions hold the sine and cosine of half the angle: Euler(0, 90, 0) uses 45 degrees and
    // gives about (0, 0.7071, 0, 0.7071).
    float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz: z is applied first, then x, then y.
    Quaternion q;
    q.x = cy * sx * cz + sy * cx * sz;
    q.y = sy * cx * cz - cy * sx * sz;
    q.z = cy * cx * sz - sy * sx * cz;
    q.w = cy * cx * cz + sy * sx * sz;
    return q;
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalize(*this);
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // The mRC names are row and column entries of the equivalent matrix, where m12 is minus the
    // sine of the pitch. The clamp keeps rounding from pushing asin outside its domain and into
    // NaN.
    float m12 = 2.0f * (yz - wx);
    float sinPitch = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Within about 0.06 degrees of straight up or down, the entries used by the other branch
    // nearly vanish and yaw and roll cannot be told apart. Euler(90, 50, 20) therefore reads back
    // as about (90, 30, 0), the same rotation.
    if (std::fabs(sinPitch) > 0.9999995f) {
        // Gimbal lock: fold the roll into the yaw.
        pitch = std::asin(sinPitch);
        float m00 = 1.0f - 2.0f * (yy + zz);
        float m20 = 2.0f * (xz - wy);
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch);
        float m02 = 2.0f * (xz + wy);
        float m22 = 1.0f - 2.0f * (xx + yy);
        float m10 = 2.0f * (xy + wz);
        float m11 = 1.0f - 2.0f * (xx + zz);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    return {NormalizeAngle(pitch * Mathf::Rad2Deg), NormalizeAngle(yaw * Mathf::Rad2Deg),
            NormalizeAngle(roll * Mathf::Rad2Deg)};
}

// The axis may have any length, since it is divided by its magnitude here.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float mag = axis.Magnitude();
    if (mag < 1e-6f)
        return Identity();
    Vector3 n = axis / mag;
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The angle lies in [0, 360]: a negative w gives more than 180 degrees. Near 0 or 360 the sine of
// the half angle vanishes and no axis can be recovered, so Right() is returned instead of dividing
// by it.
void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    if (s < 1e-6f) {
        axis = Vector3::Right();
    } else {
        axis = {q.x / s, q.y / s, q.z / s};
    }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
        return Identity();
    // The order of both cross products matters: up x forward gives right, and forward x right
    // gives an up square to both, even when the `up` passed in is tilted. The second needs no
    // normalising because its inputs are perpendicular unit vectors.
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f)
        return FromToRotation(Vector3::Forward(), f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
        return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f)
        return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // Right() x a vanishes when a lies along x, so Up() is used then. The axis need not be
        // unit length because AngleAxis scales it.
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle); normalised, they become
    // the sine and cosine of the half angle. Perpendicular vectors give d = 0 and w = 0.7071, a 90
    // degree turn. Opposite vectors would give all zeros, hence the branch above.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

// Dividing the conjugate by the squared length also inverts quaternions that are not unit length:
// w = 2 alone gives w = 0.5.
Quaternion Quaternion::Inverse(Quaternion q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n == 0.0f)
        return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon)
        return Identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the absolute value gives the shorter angle, at most 180.
    // The cap at 1 keeps acos from returning NaN.
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return IsEqualUsingDot(dot) ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosOmega = Dot(a, b);
    // Negating b keeps its rotation but takes the shorter way round.
    if (cosOmega < 0.0f) {
        cosOmega = -cosOmega;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float k0, k1;
    // Nearly equal inputs make sinOmega too small to divide by, and linear weights are then almost
    // exact.
    if (cosOmega > 0.9999f) {
        k0 = 1.0f - t;
        k1 = t;
    } else {
        float sinOmega = std::sqrt(1.0f - cosOmega * cosOmega);
        float omega = std::atan2(sinOmega, cosOmega);
        k0 = std::sin((1.0f - t) * omega) / sinOmega;
        k1 = std::sin(t * omega) / sinOmega;
    }
    return Normalize(
        {a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f)
        b = {-b.x, -b.y, -b.z, -b.w};
    float s = 1.0f - t;
    return Normalize({a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The minimum prevents overshooting; a
    // negative limit turns away from `to`.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const {
    return "(" + NumberFormat::Format(x, "F5") + ", " + NumberFormat::Format(y, "F5") + ", " +
           NumberFormat::Format(z, "F5") + ", " + NumberFormat::Format(w, "F5") + ")";
}

Quaternion operator*(Quaternion lhs, Quaternion rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

Vector3 operator*(Quaternion rotation, Vector3 point) {
    // Expands the quaternion into its 3x3 matrix and multiplies the point by it. A 90 degree turn
    // about y has wy = 1 and yy = 1, so (0, 0, 1) goes to (1, 0, 0).
    float x2 = rotation.x * 2.0f;
    float y2 = rotation.y * 2.0f;
    float z2 = rotation.z * 2.0f;
    float xx = rotation.x * x2;
    float yy = rotation.y * y2;
    float zz = rotation.z * z2;
    float xy = rotation.x * y2;
    float xz = rotation.x * z2;
    float yz = rotation.y * z2;
    float wx = rotation.w * x2;
    float wy = rotation.w * y2;
    float wz = rotation.w * z2;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

bool operator==(Quaternion a, Quaternion b) {
    return IsEqualUsingDot(Quaternion::Dot(a, b));
}

}  // namespace platform
