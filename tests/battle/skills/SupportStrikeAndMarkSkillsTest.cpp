// The strike-and-heal with its status passive, the marking hit that builds up to a freeze, and the
// burst when the holding bolt's hold ends.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Skill6170.h"
#include "battle/skills/support/Skill6590.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Covers skills that work in pairs or over several casts, so most checks are about state carried
// from one step to the next: the list of struck enemies passed to a passive, the mark kept between
// hits, and the callback left for the end of a hold. Statuses are only recorded, not run, so a
// test that needs a hold to end calls the callback itself. Rows that use a rectangle are built by
// Rect, and tests that follow the mark's effect first switch the parented effects to real objects.
class SupportStrike : public SupportSkillFixture {
protected:
    // A row with a rectangle area (length across, width along the facing).
    static Config::OneSkill Rect(std::uint32_t id, std::vector<float> values, float length,
                                 float width) {
        // Called without a radius, so Row adds no area and the one added here is area 0.
        auto row = Row(id, {std::move(values)});
        auto* area = row.add_area();
        area->add_shapevalue(length);
        area->add_shapevalue(width);
        return row;
    }
    // Effects played on a parent become objects, so that their end is seen.
    void ParentEffectsAsObjects() {
        // Works on a copy of the installed set and swaps one entry, so the recording of the other
        // effects stays. The fixture's own entry returns null, which would leave the mark without
        // an effect to look at.
        auto effects = BattleServices::InstalledEffects();
        effects.PlayEffectAtParent = [this](const std::string& name, platform::Transform* parent,
                                            float, const Vector3& offset, float) {
            played.push_back({name, parent->Position() + offset});
            auto* object = platform::GameObject::Create(name);
            object->GetTransform()->SetPosition(parent->Position() + offset);
            return object;
        };
        BattleServices::InstallEffects(effects);
    }
};

TEST_F(SupportStrike, TheStrikeHitsTheRectangleAndHealsTheOwnerEvenWhenNothingIsStruck) {
    Rows({{6570, Rect(6570, {1, 0.5f}, 3, 4)}, {6580, Row(6580, {{0.1f, 4}}, {118}, {2103})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6570), SkillEntry(6580)});
    // Six units ahead, beyond the 4 the rectangle reaches.
    auto* far = Enemy("Far", {0, 0, 6});
    // Below the maximum, so that a heal can show.
    owner->SetHP(500);
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(far);
    Steps(35);
    EXPECT_GT(owner->HP(), 500);
    EXPECT_FLOAT_EQ(far->HP(), 1000);
    EXPECT_TRUE(statusRequests.empty());  // the passive heard an empty list
}

TEST_F(SupportStrike, ThePassiveMarksTheStruckAndScalesTheSelfStatusByWhoTookIt) {
    Rows({{6570, Rect(6570, {1, 0.5f}, 3, 4)}, {6580, Row(6580, {{0.1f, 4}}, {118}, {2103})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6570), SkillEntry(6580)});
    auto* a = Enemy("A", {0, 0, 2});
    auto* refuses = Enemy("Refuses", {1, 0, 2});
    auto* c = Enemy("C", {-1, 0, 3});
    // Still records each request but reports a refusal for one enemy, which separates the enemies
    // tried from those that took the status.
    BattleServices::InstallTryAddEffect([&](Person& person, std::uint32_t id, const auto& param) {
        statusRequests.push_back({&person, id, param});
        return &person != refuses;
    });
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(a);
    for (auto* hit : {a, refuses, c})
        EXPECT_LT(hit->HP(), 1000) << hit->Name();
    EXPECT_EQ(Requests(2103).size(), 3u);
    const auto self = Requests(118);
    ASSERT_EQ(self.size(), 1u);
    EXPECT_EQ(self[0].person, owner);
    // Three were tried and two took it: 2 * 0.1 = 0.2, where counting the tries would give 0.3.
    // The 4 is passed on unscaled.
    EXPECT_FLOAT_EQ(std::any_cast<float>(self[0].param[0]), 0.2f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(self[0].param[1]), 4);
}

TEST_F(SupportStrike, MarkingHitsBuildUpToAFreezeTryOnTheSameEnemy) {
    ParentEffectsAsObjects();
    struct Case {
        int frozenCount;
        int tryAtHit;
        std::int32_t antiLevel;
        bool frozen;
    };
    // Level 5 resists the freeze and level 4 does not. In the last case a count of 1 still needs
    // two hits, because the first one only sets the mark.
    const Case cases[] = {{3, 3, 0, true}, {3, 3, 5, false}, {2, 2, 4, true}, {1, 2, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frozenCount * 10 + c.antiLevel);
        statusRequests.clear();
        played.clear();
        // The values used here are the mark's time (3 s), the hits needed and the freeze time (2
        // s). No frame is stepped between the hits, so the mark cannot run out.
        Rows({{6590, Row(6590, {{1, 3, static_cast<float>(c.frozenCount), 2}}, {}, {2003})}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6590)});
        auto* enemy = Enemy("Enemy", {0, 0, 3});
        enemy->PersonAttr()->AntiControlLevel = c.antiLevel;
        auto* skill = SkillOf<Skill6590>(*owner);
        for (int hit = 1; hit < c.tryAtHit; ++hit) {
            skill->UseSupportSkill(enemy);
            EXPECT_EQ(skill->Marked(), enemy);
            EXPECT_EQ(skill->MarkCount(), hit);
            ASSERT_NE(skill->MarkEffect(), nullptr);
            // The first hit shows one look and later ones the other; with three hits needed, the
            // second hit has already changed it.
            EXPECT_EQ(skill->MarkEffect()->Name(), hit == 1 ? Skill6590::_perFrozenEffectName1
                                                            : Skill6590::_perFrozenEffectName2);
            EXPECT_TRUE(statusRequests.empty());
        }
        skill->UseSupportSkill(enemy);
        EXPECT_EQ(Requests(2003).size(), c.frozen ? 1u : 0u);
        if (c.frozen) {
            EXPECT_FLOAT_EQ(std::any_cast<float>(Requests(2003)[0].param[0]), 2);
        }
        // The try uses up the mark whether or not the freeze was taken.
        EXPECT_EQ(skill->Marked(), nullptr);
        EXPECT_EQ(skill->MarkEffect(), nullptr);
        skill->SkillDestroy();
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportStrike, TheMarkMovesToAnotherEnemyAndRunsOutWithoutHits) {
    ParentEffectsAsObjects();
    Rows({{6590, Row(6590, {{1, 1, 3, 2}}, {}, {2003})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6590)});
    auto* a = Enemy("A", {0, 0, 3});
    auto* b = Enemy("B", {1, 0, 3});
    auto* skill = SkillOf<Skill6590>(*owner);
    skill->UseSupportSkill(a);
    skill->UseSupportSkill(a);
    // A weak reference turns null once the object is destroyed, which a plain pointer could not
    // show.
    const platform::WeakRef<platform::GameObject> markOfA = skill->MarkEffect();
    skill->UseSupportSkill(b);
    Steps(1);
    EXPECT_EQ(markOfA.Get(), nullptr);
    EXPECT_EQ(skill->Marked(), b);
    // The count does not move along with the mark. Had it done so, this third hit would have tried
    // the freeze.
    EXPECT_EQ(skill->MarkCount(), 1);
    // A second passes without a hit on B.
    Steps(32);
    EXPECT_EQ(skill->Marked(), nullptr);
    EXPECT_EQ(skill->MarkEffect(), nullptr);
    EXPECT_TRUE(statusRequests.empty());
}

TEST_F(SupportStrike, TheHoldsEndBurstsAroundTheHeldEnemyAlsoWithNobodyElseNear) {
    auto burst = Row(6620, {{0.8f}}, {}, {}, 2);
    Rows({{6170, Row(6170, {{1, 1, 2, 1}}, {}, {2002})}, {6620, burst}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6170), SkillEntry(6620)});
    auto* held = Enemy("Held", {0, 0, 5});
    auto* far = Enemy("Far", {0, 0, 9});
    // A reference to the skill's own callback, which is set because passive 6620 is among the
    // entries; calling it stands for the end of the hold.
    auto& removed = SkillOf<Skill6170>(*owner)->OnEnemyStatusRemoved;
    ASSERT_TRUE(removed);
    // The any must hold exactly a Person*, the type of `held`, for a cast to that type to succeed.
    // The circle of radius 2 is around Held, and Far is 4 units from it.
    removed(std::any(held));
    EXPECT_LT(held->HP(), 1000);
    EXPECT_FLOAT_EQ(far->HP(), 1000);
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6620"), 1);

    // Nobody in the circle (the held one has left the enemies): no hit, no effect.
    roster.CurrentMonsters.clear();
    removed(std::any(held));
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6620"), 1);
}

}  // namespace
}  // namespace Orvex::Data::Test
