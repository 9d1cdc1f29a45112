// Skill areas: the circle, fan and rectangle tests at their edges, order and duplicates kept, and
// areas built from rows with too few shape values.
#include "SkillFixture.h"
#include "battle/skills/SkillRange.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

// On places the owner and centres a shape on it; Expect then probes that shape point by point.
// Shapes made in one test share the owner's transform as their centre, so a second On moves the
// earlier shape too.
class SkillRangeTest : public SkillFixture {
protected:
    struct Point {
        platform::Vector3 at;
        float radius;
        bool inside;
    };

    void SetUp() override {
        SkillFixture::SetUp();
        owner = Actor("Owner", {});
    }

    // One actor per point, each asked alone.
    void Expect(SkillRange& range, const std::vector<Point>& points) {
        // Actors of earlier points stay in the scene; the one-element list keeps them out of the
        // result, which is then 1 or 0.
        for (const Point& p : points) {
            auto* actor = Fighter("Actor", {{105, 100}});
            actor->GetTransform()->SetPosition(p.at);
            actor->PhysicsRadius = p.radius;
            const auto found = range.GetEnemyInRange({actor});
            EXPECT_EQ(found.size(), p.inside ? 1u : 0u)
                << p.at.x << ", " << p.at.y << ", " << p.at.z << " radius " << p.radius;
        }
    }

    // Facing defaults to +z, so z is the distance ahead and x the distance sideways until a test
    // turns the owner.
    template <class Shape>
    Shape& On(const platform::Vector3& at = {}, const platform::Vector3& facing = {0, 0, 1}) {
        owner->GetTransform()->SetPosition(at);
        owner->GetTransform()->SetRotation(platform::Quaternion::LookRotation(facing));
        auto* shape = owner->GetGameObject()->AddComponent<Shape>();
        shape->Center = owner->GetTransform();
        return *shape;
    }

    Person* owner = nullptr;
};

TEST_F(SkillRangeTest, ACircleTakesTheBodyRadiusAndIgnoresHeight) {
    auto& circle = On<SkillRangeCircle>();
    circle.Radius = 3;
    // The limit is 3 + 0.5 = 3.5 and still counts as inside, so 3.51 misses. The third point is
    // over 10 away in space but only 2 on the ground.
    Expect(circle,
           {{{3.5f, 0, 0}, 0.5f, true}, {{3.51f, 0, 0}, 0.5f, false}, {{0, 10, 2}, 0.5f, true}});
    auto* one = Fighter("One", {{105, 100}});
    one->GetTransform()->SetPosition({1, 0, 0});
    EXPECT_TRUE(circle.IsEnemyInRange(*one));
}

TEST_F(SkillRangeTest, AFanTakesEveryBodyThatTouchesItsSector) {
    auto& fan = On<SkillRangeFan>();
    fan.Radius = 5;
    fan.Degree = 90;
    // The sector opens 45 degrees to each side of +z. From (4, 0, 0) its edge is 4 * sin 45 = 2.83
    // away, which a radius of 3 reaches and a radius of 0 does not.
    Expect(fan, {{{0, 0, 5}, 0, true},
                 {{3.6f, 0, 3.6f}, 0, false},  // 45 degrees, 5.09 away
                 {{4, 0, 0}, 0, false},
                 {{4, 0, 0}, 3, true},  // the disc reaches across the sector's edge
                 {{0, 0, -1}, 0, false}});
    fan.Degree = 360;
    Expect(fan, {{{0, 0, -4}, 0.5f, true}, {{0, 0, -5.6f}, 0.5f, false}});
}

TEST_F(SkillRangeTest, ARectangleSpansItsLengthAcrossTheFacingAndItsWidthAlongIt) {
    auto& rectangle = On<SkillRangeRectangle>();
    rectangle.Length = 2;
    rectangle.Width = 6;
    // Length 2 allows 1 to each side and width 6 runs from 0 to 6 ahead, so nothing behind the
    // owner counts.
    Expect(rectangle, {{{0.99f, 0, 5.9f}, 0, true},
                       {{1.5f, 0, 3}, 0, false},
                       {{0, 0, -0.5f}, 0, false},
                       {{-1.00004f, 0, 3}, 0, true},  // within the edges' slack
                       {{-1.0002f, 0, 3}, 0, false},
                       {{1.5f, 0, 3}, 5, false}});  // the body radius does not count
    // Turned to face +x from (10, 0, 0).
    auto& turned = On<SkillRangeRectangle>({10, 0, 0}, {1, 0, 0});
    turned.Length = 2;
    turned.Width = 6;
    // Ahead is now x from 10 to 16 and sideways is z from -1 to 1.
    Expect(turned, {{{13, 0, 0.9f}, 0, true}, {{13, 0, 1.1f}, 0, false}, {{9.9f, 0, 0}, 0, false}});
}

TEST_F(SkillRangeTest, ResultsKeepTheInputOrderAndItsDuplicates) {
    auto& circle = On<SkillRangeCircle>();
    circle.Radius = 2;
    auto* near = Fighter("Near", {{105, 100}});
    auto* far = Fighter("Far", {{105, 100}});
    far->GetTransform()->SetPosition({9, 0, 0});
    auto* other = Fighter("Other", {{105, 100}});
    // far is 9 away, outside both radii, and the only entry to be dropped; near is listed twice
    // and must come back twice.
    const std::vector<Person*> all{other, near, far, near};
    EXPECT_EQ(circle.GetEnemyInRange(all), (std::vector<Person*>{other, near, near}));
    EXPECT_TRUE(circle.GetEnemyInRange({}).empty());
    auto& fan = On<SkillRangeFan>();
    fan.Radius = 3;
    fan.Degree = 360;
    EXPECT_EQ(fan.GetEnemyInRange(all), (std::vector<Person*>{other, near, near}));
}

TEST_F(SkillRangeTest, AnAreaRowWithTooFewShapeValuesLogsOnceAndReadsZero) {
    auto row = SkillRow(501);
    auto* area = row.add_area();
    area->set_shapetype(1);
    area->add_shapevalue(3);
    // The single value 3 goes to Radius; Degree finds none and becomes 0.
    auto* fan = SkillRangeFan::FromArea(*owner, row);
    EXPECT_FLOAT_EQ(fan->Radius, 3);
    EXPECT_FLOAT_EQ(fan->Degree, 0);
    EXPECT_EQ(fan->Center.Get(), owner->GetTransform());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("skill 501"), std::string::npos) << errors[0];

    auto* circle = SkillRangeCircle::FromArea(*owner, SkillRow(502));  // no area at all
    EXPECT_FLOAT_EQ(circle->Radius, 0);
    EXPECT_EQ(errors.size(), 2u);
    // area still points into row, which now holds 3 and 6, enough for a rectangle, so no third
    // error is logged.
    area->add_shapevalue(6);
    auto* rectangle = SkillRangeRectangle::FromArea(*owner, row);
    EXPECT_FLOAT_EQ(rectangle->Length, 3);
    EXPECT_FLOAT_EQ(rectangle->Width, 6);
    EXPECT_EQ(errors.size(), 2u);
    rectangle->Dispose();
    Step();
    EXPECT_EQ(owner->GetComponent<SkillRangeRectangle>(), nullptr);
}

}  // namespace
}  // namespace Orvex::Data::Test
