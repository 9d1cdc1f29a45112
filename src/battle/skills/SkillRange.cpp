/*
 * Picks the actors that stand inside a skill's area, measured on the ground plane with height
 * ignored. FromArea attaches a shape component to the owner's object and fills its sizes from the
 * skill row; GetEnemyInRange then reads the centre's current transform on each call, so the area
 * follows the owner as it moves and turns. Once the centre is gone, nothing is in range. Circle
 * and fan count the target's body radius, while the rectangle tests only its position.
 */
#include "battle/skills/SkillRange.h"

#include <cmath>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogType.h"
#include "framework/FlintUtils.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using Flint::FlintUtils;
using platform::Vector2;

Vector2 Plane(const platform::Vector3& v) {
    return FlintUtils::IgnoreYAxis(v);
}

template <class Test>
std::vector<Person*> Filter(const std::vector<Person*>& all, Test inside) {
    // Keeps the order of `all`. Null entries are dropped before the test, which dereferences the
    // actor.
    std::vector<Person*> found;
    for (auto* person : all) {
        if (person != nullptr && inside(*person))
            found.push_back(person);
    }
    return found;
}

template <class Shape>
Shape* Attach(Person& owner) {
    // The component lives on the owner's game object, so callers hold a plain pointer and end it
    // with Dispose.
    auto* shape = owner.GetGameObject()->AddComponent<Shape>();
    shape->Center = owner.GetTransform();
    return shape;
}

}  // namespace

std::vector<float> SkillRange::ShapeValues(const Config::OneSkill& row, std::size_t count) {
    // Filled with 0 up front, so callers may index up to `count` whatever the row holds. A fan
    // needing 2 values from a row that gives only 5 gets 5 and 0; surplus values are ignored.
    std::vector<float> values(count, 0.0f);
    const auto* area = row.area_size() > 0 ? &row.area(0) : nullptr;
    const std::size_t given =
        area != nullptr ? static_cast<std::size_t>(area->shapevalue_size()) : 0;
    for (std::size_t j = 0; j < count && j < given; ++j)
        values[j] = area->shapevalue(static_cast<int>(j));
    if (given < count)
        Flint::FlintLog::LogError("skill " + std::to_string(row.skillid()) + " area has " +
                                      std::to_string(given) + " of the " + std::to_string(count) +
                                      " shape values it needs; the missing ones read 0",
                                  Flint::FlintLogType::Skill);
    return values;
}

// --- circle -----------------------------------------------------------------------------------

SkillRangeCircle* SkillRangeCircle::FromArea(Person& owner, const Config::OneSkill& row) {
    auto* circle = Attach<SkillRangeCircle>(owner);
    circle->Radius = ShapeValues(row, 1)[0];
    return circle;
}

namespace {

// The edge counts as inside: with radius 5 and a body radius of 0.5, a target 5.5 away is still
// hit.
bool InCircle(const platform::Vector3& centre, float radius, const Person& p) {
    return FlintUtils::DistanceIgnoreY(p.GetTransform()->Position(), centre) <=
           radius + p.PhysicsRadius;
}

}  // namespace

bool SkillRangeCircle::IsEnemyInRange(const Person& target) const {
    const auto* center = Center.Get();
    return center != nullptr && InCircle(center->Position(), Radius, target);
}

std::vector<Person*> SkillRangeCircle::GetEnemyInRange(const std::vector<Person*>& all) {
    const auto* center = Center.Get();
    if (center == nullptr)
        return {};
    // The centre is read once for the whole list.
    return Around(center->Position(), Radius, all);
}

std::vector<Person*> SkillRangeCircle::Around(const platform::Vector3& centre, float radius,
                                              const std::vector<Person*>& all) {
    // Takes the centre as a plain position, so a circle can be tested anywhere without a
    // component.
    return Filter(all, [&](const Person& p) { return InCircle(centre, radius, p); });
}

void SkillRangeCircle::Dispose() {
    Destroy(this);
}

// --- fan --------------------------------------------------------------------------------------

SkillRangeFan* SkillRangeFan::FromArea(Person& owner, const Config::OneSkill& row) {
    auto* fan = Attach<SkillRangeFan>(owner);
    const auto values = ShapeValues(row, 2);
    fan->Radius = values[0];
    fan->Degree = values[1];
    return fan;
}

float SkillRangeFan::SegmentPointSqrDistance(Vector2 x0, Vector2 u, Vector2 x) {
    float t = Vector2::Dot(x - x0, u) / Vector2::Dot(u, u);
    // Clamping to 0..1 keeps the nearest point on the segment; without it the distance would be to
    // the endless line through it.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const Vector2 d = x - (x0 + u * t);
    return Vector2::Dot(d, d);
}

namespace {

// The sector test with the half angle's cosine and sine given, so that a list pays for them once.
bool SectorDiskIntersect(Vector2 a, Vector2 u, float cosTheta, float sinTheta, float l, Vector2 c,
                         float r) {
    // Works in the fan's own frame: `a` is the tip, `u` the facing as a unit vector, `l` the
    // radius, and the target is a disk at `c` with radius `r`.
    const Vector2 d = c - a;
    const float reach = l + r;
    const float sqr = Vector2::Dot(d, d);
    // Rejects far targets on squared lengths, before any square root is needed.
    if (sqr > reach * reach)
        return false;
    const float px = Vector2::Dot(d, u);
    // The fan is symmetrical about its facing, so the absolute value folds both sides onto one and
    // a single edge is enough to test.
    const float py = std::fabs(Vector2::Dot(d, Vector2(-u.y, u.x)));
    // True when the angle to the disk's centre is below the half angle. With a 90 degree fan of
    // radius 5 and a centre 3 ahead and 2 aside, 3 exceeds 3.61 * 0.707 = 2.55, so it is hit.
    if (px > std::sqrt(sqr) * cosTheta)
        return true;
    // The centre lies outside the angle, but the body may still overlap the straight edge. At 2
    // ahead and 3 aside in the same fan, the nearest edge point is (2.5, 2.5) and the squared
    // distance 0.5: a body radius of 0.8 (0.64) is hit, one of 0.5 (0.25) is not.
    const Vector2 q(l * cosTheta, l * sinTheta);
    return SkillRangeFan::SegmentPointSqrDistance(Vector2(0, 0), q, Vector2(px, py)) <= r * r;
}

}  // namespace

bool SkillRangeFan::IsSectorDiskIntersect(Vector2 a, Vector2 u, float theta, float l, Vector2 c,
                                          float r) {
    return SectorDiskIntersect(a, u, std::cos(theta), std::sin(theta), l, c, r);
}

std::vector<Person*> SkillRangeFan::GetEnemyInRange(const std::vector<Person*>& all) {
    const auto* center = Center.Get();
    if (center == nullptr)
        return {};
    const Vector2 a = Plane(center->Position());
    const Vector2 u = Plane(center->Forward());
    // Degree is the full opening, so it is halved and turned into radians: 90 gives about 0.785.
    const float theta = Degree * 0.5f * 0.017453292f;
    const float cosTheta = std::cos(theta);
    const float sinTheta = std::sin(theta);
    auto found = Filter(all, [&](const Person& p) {
        return SectorDiskIntersect(a, u, cosTheta, sinTheta, Radius,
                                   Plane(p.GetTransform()->Position()), p.PhysicsRadius);
    });
    if (debug) {
        for (auto* p : found)
            Flint::FlintLog::Log("in range:" + p->GetGameObject()->Name(),
                                 Flint::FlintLogType::Skill);
    }
    return found;
}

void SkillRangeFan::Dispose() {
    Destroy(this);
}

// --- rectangle --------------------------------------------------------------------------------

SkillRangeRectangle* SkillRangeRectangle::FromArea(Person& owner, const Config::OneSkill& row) {
    auto* rectangle = Attach<SkillRangeRectangle>(owner);
    const auto values = ShapeValues(row, 2);
    rectangle->Length = values[0];
    rectangle->Width = values[1];
    return rectangle;
}

bool SkillRangeRectangle::RectangleContainsPosition(Vector2 point, Vector2 leftBottom,
                                                    Vector2 rightBottom, Vector2 leftTop,
                                                    Vector2 rightTop) {
    // Lets a point on the border count as inside despite float rounding. It bounds the dot
    // products, not a distance.
    constexpr float slack = -0.0001f;
    // Two sides are measured from the left bottom corner and two from the opposite one; the point
    // is inside when it lies inward of all four. The corners must therefore be passed in their
    // named places.
    return Vector2::Dot(point - leftBottom, leftTop - leftBottom) >= slack &&
           Vector2::Dot(point - leftBottom, rightBottom - leftBottom) >= slack &&
           Vector2::Dot(point - rightTop, leftTop - rightTop) >= slack &&
           Vector2::Dot(point - rightTop, rightBottom - rightTop) >= slack;
}

std::vector<Person*> SkillRangeRectangle::GetEnemyInRange(const std::vector<Person*>& all) {
    const auto* center = Center.Get();
    if (center == nullptr)
        return {};
    const Vector2 u = Plane(center->Forward());
    const Vector2 a = Plane(center->Position());
    // Length runs across the facing, half to each side, and Width runs forward from the centre. At
    // the origin facing (0, 1), Length 4 and Width 6 give corners (-2, 0), (2, 0), (-2, 6) and (2,
    // 6), so (1, 3) is inside and (3, 3) is not; nothing behind the owner is covered.
    const float half = Length * 0.5f;
    const Vector2 leftBottom = a + Vector2(-u.y * half, u.x * half);
    const Vector2 rightBottom = a + Vector2(u.y * half, -u.x * half);
    const Vector2 leftTop = leftBottom + u * Width;
    const Vector2 rightTop = rightBottom + u * Width;
    return Filter(all, [&](const Person& p) {
        return RectangleContainsPosition(Plane(p.GetTransform()->Position()), leftBottom,
                                         rightBottom, leftTop, rightTop);
    });
}

void SkillRangeRectangle::Dispose() {
    Destroy(this);
}

}  // namespace Orvex::Data
