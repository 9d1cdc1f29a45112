// Skill areas: which of a list of actors stand inside the ground area a skill strikes. Three shapes
// behind one interface, each a component on the owner's object anchored at a transform (as a rule
// the owner's own, so the area moves and turns with it). Geometry is in the ground plane (x, z);
// directions are taken as they come. Results keep the input's order and duplicates; the area
// neither adds nor filters by side, life or visibility (null entries are skipped).
//
//   circle     inside when the plane distance to the centre is at most Radius + the actor's radius;
//   fan        the actor's body disc touches the sector of Radius and full opening Degree around
//              the anchor's facing (boundaries included; 360 is the whole disc);
//   rectangle  the actor's position (its radius unused) within Length across the facing, half on
//              each side, and Width along it from the anchor, 0.0001 of slack on every edge.
#pragma once

#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Config {
class OneSkill;
}

namespace Orvex::Data {

class Person;

class SkillRange {
public:
    virtual ~SkillRange() = default;
    virtual std::vector<Person*> GetEnemyInRange(const std::vector<Person*>& all) = 0;
    // Destroys the area component.
    virtual void Dispose() = 0;

    // The first `count` shape values of the row's first area entry (A[0] ...); when the row has
    // fewer, one error names the skill and the missing values read 0.
    static std::vector<float> ShapeValues(const Config::OneSkill& row, std::size_t count);
};

class SkillRangeCircle final : public Flint::FlintBehaviour, public SkillRange {
public:
    // A circle on `owner`'s object around it, of radius A[0] of `row`.
    static SkillRangeCircle* FromArea(Person& owner, const Config::OneSkill& row);

    std::vector<Person*> GetEnemyInRange(const std::vector<Person*>& all) override;
    bool IsEnemyInRange(const Person& target) const;
    void Dispose() override;
    // The same test around a fixed point, for areas that outlive the component.
    static std::vector<Person*> Around(const platform::Vector3& centre, float radius,
                                       const std::vector<Person*>& all);

    platform::WeakRef<platform::Transform> Center;
    float Radius = 0;
};

class SkillRangeFan final : public Flint::FlintBehaviour, public SkillRange {
public:
    // A fan on `owner`'s object from it along its facing, of radius A[0] and opening A[1].
    static SkillRangeFan* FromArea(Person& owner, const Config::OneSkill& row);

    std::vector<Person*> GetEnemyInRange(const std::vector<Person*>& all) override;
    void Dispose() override;

    // Whether the sector of apex a, axis u, half angle theta (radians) and reach l touches the
    // disc of centre c and radius r.
    static bool IsSectorDiskIntersect(platform::Vector2 a, platform::Vector2 u, float theta,
                                      float l, platform::Vector2 c, float r);
    // Squared distance of x to the segment from x0 to x0 + u.
    static float SegmentPointSqrDistance(platform::Vector2 x0, platform::Vector2 u,
                                         platform::Vector2 x);

    platform::WeakRef<platform::Transform> Center;
    float Radius = 0;
    float Degree = 0;
    bool debug = false;  // logs the actors found
};

class SkillRangeRectangle final : public Flint::FlintBehaviour, public SkillRange {
public:
    // A rectangle on `owner`'s object from it along its facing, Length A[0] and Width A[1].
    static SkillRangeRectangle* FromArea(Person& owner, const Config::OneSkill& row);

    std::vector<Person*> GetEnemyInRange(const std::vector<Person*>& all) override;
    void Dispose() override;

    static bool RectangleContainsPosition(platform::Vector2 point, platform::Vector2 leftBottom,
                                          platform::Vector2 rightBottom, platform::Vector2 leftTop,
                                          platform::Vector2 rightTop);

    float Length = 0;  // across the facing
    float Width = 0;   // along the facing
    platform::WeakRef<platform::Transform> Center;
};

}  // namespace Orvex::Data
