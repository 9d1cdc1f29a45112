/*
 * Checks the scalar, vector and quaternion helpers against hand-computed values in a left-handed
 * space with y up and z forward, with angles in degrees. Computed vectors are mostly compared
 * through a per-component tolerance, while saturated, clamped and degenerate results are compared
 * with ==. Rotations are compared by the angle or dot product between them, because different
 * numbers can describe the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

using namespace platform;

namespace {

// The tolerance is absolute and applies to each component on its own, so it suits values near unit
// size; a caller with larger numbers, such as angles, passes a wider eps.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Lerp clamps the factor to 0..1, so 2 stops at the end value, while LerpUnclamped
    // extrapolates to 20.
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    // Equal ends leave no range to divide by, and the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 2.5f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The step is a positive distance and the target gives the direction.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // Repeat stays within the range for negative input too: -0.5 + 3 = 2.5, where fmod would
    // return -0.5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3.0f), 2.5f);
    // Past the length the value runs back: 4 over length 3 gives 3 - 1 = 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // The difference takes the short way across the wrap, 20 rather than -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, RoundingIsHalfToEvenAndSaturates) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3},     {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {2.4f, 2, 2, 3}, {-2.6f, -3, -3, -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
    // Converting NaN or an out-of-range float with a plain cast is undefined in C++, so these fix
    // the results: zero for NaN, otherwise the nearest int limit.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int>::max());
}

TEST(Vector, BasicsAndApproximateEquality) {
    Vector3 a(1, 2, 3), b(4, 6, 3);
    // The difference is (3, 4, 0), a 3-4-5 triangle.
    EXPECT_FLOAT_EQ(Vector3::Distance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 4 + 12 + 9);
    // The order of the operands carries the sign; swapping them would yield the opposite axis.
    ExpectNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    ExpectNear(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    // Vector equality has a small tolerance, so the EXPECT_EQ checks on vectors below are
    // approximate too.
    EXPECT_TRUE(Vector3(1, 1, 1) == Vector3(1, 1, 1.000001f));
    EXPECT_FALSE(Vector3(1, 1, 1) == Vector3(1, 1, 1.001f));
    // Vectors this short normalise to zero instead of having rounding noise scaled up to a unit
    // direction.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Normalized().Magnitude(), 1.0f);
    ExpectNear(Vector3::Lerp(a, b, 2.0f), b);
    ExpectNear(Vector3::LerpUnclamped(Vector3::Zero(), Vector3::One(), 2.0f), Vector3(2, 2, 2));
    ExpectNear(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    ExpectNear(Vector3::MoveTowards(Vector3::Zero(), Vector3(1, 0, 0), 3.0f), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    Vector2 planar = Vector3(1, 2, 3);
    EXPECT_EQ(planar, Vector2(1, 2));
    EXPECT_EQ(Vector3(3, 0, 4).ToString(), "(3.00, 0.00, 4.00)");
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Yaw turns forward to the right in the left-handed space.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // Pitch down: positive x turns forward towards -y.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    // The rightmost factor acts first on a vector, so this product applies z, then x, then y.
    Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(40, 0, 0) * Quaternion::Euler(0, 0, 50);
    Quaternion direct = Quaternion::Euler(40, 30, 50);
    // q and -q are the same rotation, so the dot product may come out as 1 or -1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(composed, direct)), 1.0f, 1e-6f);
}

TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
    // A pitch of 90 makes yaw and roll turn about the same line, so the original split between
    // them cannot be recovered. Negative angles come back shifted by a full turn.
    const Vector3 cases[] = {{40, -30.5f, 0}, {39.98f, -106.75f, 0.008f},
                             {10, 20, 30},    {0, 180, 0},
                             {-20, 260, 15},  {90, 45, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // Compares the rotations instead of the triples, since another triple can be a correct
        // answer.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.05f)
            << e.ToString() << back.ToString();
    }
    ExpectNear(Quaternion::Euler(40, -30.5f, 0).EulerAngles(), Vector3(40, 329.5f, 0), 1e-3f);
}

TEST(Quaternion, LookRotationAndInverse) {
    Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 1));
    ExpectNear(q * Vector3::Forward(), Vector3(1, 0, 1).Normalized());
    ExpectNear(q * Vector3::Up(), Vector3::Up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Looking along the up axis leaves no sideways direction to derive from it, yet forward must
    // still land on the target.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectNear(Quaternion::LookRotation(Vector3::Back()) * Vector3::Forward(), Vector3::Back());
    Quaternion r = Quaternion::Euler(10, 70, -20);
    ExpectNear(Quaternion::Inverse(r) * (r * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, InterpolationAndRotateTowards) {
    Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 2.0f)), 90.0f, 1e-3f);
    Quaternion l = Quaternion::Lerp(a, b, 0.5f);
    // The plain midpoint of these two quaternions has length of about 0.92, so Lerp has to
    // normalise its result.
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(l, l)), 1.0f, 1e-6f);
    // Shortest path even when the target is given with the opposite sign.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Blending towards negB without flipping its sign would take the long way and end 135 degrees
    // from a.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, negB, 0.5f)), 45.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
    // The allowed step exceeds the 90 degrees left, so the target is returned without overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 120.0f), b);
}
