// The supporter skills that burn wood, charge the hands, strike with a passive's second status and
// stun in a fan, with the stun rune's attack bonus and the self buff before the cast.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Skill6230.h"
#include "battle/skills/support/Skill6280.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

class SupportCharge : public SupportSkillFixture {
protected:
    // Builds a row whose area is a fan of radius 4 and 120 degrees, which is 60 to each side of
    // the facing. An enemy at {1, 0, 2} is about 27 degrees off and inside; one at {0, 0, -2} is
    // behind and outside.
    static Config::OneSkill Fan(std::uint32_t id, std::vector<std::vector<float>> levels,
                                std::vector<std::uint32_t> enemy) {
        // The 4 gives the row its area 0 with the radius as first value. The next line needs that
        // area and adds the angle as the second.
        auto row = Row(id, std::move(levels), {}, std::move(enemy), 4);
        row.mutable_area(0)->add_shapevalue(120);
        return row;
    }
    // Counts the listeners on the person's normal hits, which shows a hook left behind or added
    // twice even when no hit is made.
    static std::size_t Hooks(Person& person) {
        return person.personAtk()->OnHitEnemyNormal.Count();
    }
};

TEST_F(SupportCharge, FanStrikeBurnsOnlyWoodAtTheRescaledValue) {
    Rows({{6220, Fan(6220, {{2, 0.5f, 3}}, {2401})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6220)}, SkillAttackType::Physical);
    auto* wood = Enemy("Wood", {0, 0, 2});
    wood->SetElement(Config::ElementType::Wood);
    auto* fire = Enemy("Fire", {1, 0, 2});
    fire->SetElement(Config::ElementType::Fire);
    auto* behind = Enemy("Behind", {0, 0, -2});
    behind->SetElement(Config::ElementType::Wood);
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(wood);
    EXPECT_LT(wood->HP(), 1000);
    EXPECT_LT(fire->HP(), 1000);
    EXPECT_FLOAT_EQ(behind->HP(), 1000);
    const auto burns = Requests(2401);
    ASSERT_EQ(burns.size(), 1u);
    EXPECT_EQ(burns[0].person, wood);
    SkillAttribute attr;
    attr.Init(0, 2, owner->PersonAttr(), 0);
    const auto& p = burns[0].param;
    // The burn is not worked out afresh: the value for the hit ratio of 2 is divided by 2 and
    // multiplied by 0.5. If the hit were worth 200, the burn would get 50.
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[0]), attr.SkillAttackPhysical / 2 * 0.5f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[1]), 3);
    EXPECT_EQ(std::any_cast<Person*>(p[2]), owner);
    EXPECT_TRUE(std::any_cast<bool>(p[3]));
}

TEST_F(SupportCharge, ChargedHandsExplodeAroundTheEnemyStruckWithTheSkillsValue) {
    Rows({{6230, Row(6230, {{1, 6}}, {}, {}, 2)}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6230)});
    auto* struck = Enemy("Struck", {0, 0, 5});
    auto* near = Enemy("Near", {1.5f, 0, 5});
    auto* far = Enemy("Far", {6, 0, 5});
    auto* skill = SkillOf<Skill6230>(*owner);
    skill->UseSupportSkill(struck);
    EXPECT_TRUE(skill->IsInState());
    // Stands in for a normal hit by the owner. The odd 12345 is the damage of that hit; the
    // explosion must ignore it and use the skill's own value, so the health stays well above 1000
    // - 12345.
    owner->personAtk()->OnHitEnemyNormal.Invoke(struck, 12345);
    EXPECT_LT(struck->HP(), 1000);
    // Near is 1.5 from the struck enemy and inside the range of 2; far is 6 away. Equal health
    // means that the struck one takes the explosion once, like its neighbour.
    EXPECT_FLOAT_EQ(near->HP(), struck->HP());
    EXPECT_FLOAT_EQ(far->HP(), 1000);
    EXPECT_GT(struck->HP(), 1000 - 12345);
    EXPECT_EQ(PlayedCount(Skill6230::EXPLODE_EFFECT), 1);

    // A second use within the time: one hook; the end: none, and hits no longer explode.
    Steps(60);
    // Used again 2 s into a charge of 6 s. The time starts over: 150 steps later, 7 s after the
    // first use but 5 s after the second, the state still holds, and 35 steps more pass its end.
    skill->UseSupportSkill(struck);
    EXPECT_EQ(Hooks(*owner), 1u);
    Steps(5 * 30);
    EXPECT_TRUE(skill->IsInState());
    Steps(35);
    EXPECT_FALSE(skill->IsInState());
    EXPECT_EQ(Hooks(*owner), 0u);
    skill->UseSupportSkill(struck);
    skill->SkillDestroy();
    EXPECT_EQ(Hooks(*owner), 0u);
    // The health was already lowered by the explosion, so it is compared with itself before and
    // after the hit, not with 1000.
    const float hp = near->HP();
    owner->personAtk()->OnHitEnemyNormal.Invoke(struck, 10);
    EXPECT_FLOAT_EQ(near->HP(), hp);
}

TEST_F(SupportCharge, OneSupportersUseOrEndLeavesAnothersChargeRunning) {
    Rows({{6230, Row(6230, {{1, 6}}, {}, {}, 2)}});
    auto [a, sa] = Supporter("A", {SkillEntry(6230)});
    auto [b, sb] = Supporter("B", {SkillEntry(6230)});
    auto* enemy = Enemy("Enemy", {0, 0, 3});
    auto* first = SkillOf<Skill6230>(*a);
    auto* second = SkillOf<Skill6230>(*b);
    // A's first charge runs out by its time before the others begin.
    first->UseSupportSkill(enemy);
    // Seven seconds outlast the 6 s charge, so the end by time has run once before the two
    // supporters overlap. That end must leave nothing behind that could touch B's charge.
    Steps(7 * 30);
    second->UseSupportSkill(enemy);
    first->UseSupportSkill(enemy);
    // A restart while the charge is running takes off the old hook and time. Both must be A's own,
    // or B would lose its state here.
    first->UseSupportSkill(enemy);
    EXPECT_TRUE(second->IsInState());
    EXPECT_EQ(Hooks(*b), 1u);
    first->SkillDestroy();
    EXPECT_TRUE(second->IsInState());
    EXPECT_EQ(Hooks(*b), 1u);
    EXPECT_EQ(Hooks(*a), 0u);
}

TEST_F(SupportCharge, FireStrikeAddsThePassivesStatusForTheSameDuration) {
    auto passive = Row(6260, {{0.1f}}, {}, {2201});
    Rows({{6250, Row(6250, {{1, 0.2f, 3}}, {}, {2103})}, {6260, passive}});
    for (const bool withPassive : {false, true}) {
        SCOPED_TRACE(withPassive);
        statusRequests.clear();
        auto [owner, support] = withPassive
                                    ? Supporter("Owner", {SkillEntry(6250), SkillEntry(6260)})
                                    : Supporter("Owner", {SkillEntry(6250)});
        auto* target = Enemy("Target", {0, 0, 3});
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
        EXPECT_LT(target->HP(), 1000);
        ASSERT_EQ(statusRequests.size(), withPassive ? 2u : 1u);
        EXPECT_EQ(statusRequests[0].id, 2103u);
        EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[0].param[0]), 0.2f);
        if (withPassive) {
            EXPECT_EQ(statusRequests[1].id, 2201u);
            // The status of the passive is made from two rows: 0.1 is from the passive's row,
            // while the 3 s are the third value of the active skill's row.
            EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[1].param[0]), 0.1f);
            EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[1].param[1]), 3);
        }
        // The next round's enemy stands in the same place, so the old one must leave the roster or
        // it could be struck instead.
        roster.CurrentMonsters.clear();
    }
}

// Derives from SupportCharge to use its Fan rows; it adds nothing of its own.
class SupportStun : public SupportCharge {};

// The row holds the damage ratio, the stun seconds, the chance in the field and the chance against
// players. Chances of 0 and 1 make the outcome certain, so the roll needs no fixed seed.
TEST_F(SupportStun, TheFanStunsOnTheModesChanceCountsWhoIsStunnedAndTellsTheRune) {
    struct Case {
        const char* name;
        GameMode mode;
        float pve, pvp;
        int stunned;
    };
    const Case cases[] = {
        {"field", GameMode::Ulmarch, 1, 0, 2},
        {"duel", GameMode::FightWithPlayer, 1, 0, 0},
        {"duel ratio", GameMode::FightWithPlayer, 0, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        statusRequests.clear();
        flow.mode = c.mode;
        Rows({{6270, Fan(6270, {{1, 2, c.pve, c.pvp}}, {2000})}, {6280, Row(6280, {{0.1f, 5}})}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6270), SkillEntry(6280)});
        auto* plain = Enemy("Plain", {0, 0, 2});
        auto* reduced = Enemy("Reduced", {1, 0, 2});
        auto* resists = Enemy("Resists", {-1, 0, 2});
        // Halves the time of a stun: the row's 2 s become the 1 s checked below. The enemy still
        // counts as stunned.
        reduced->PersonAttr()->ControlReduceRation = 0.5f;
        // This enemy is hurt like the others but not stunned, which is why three hits give a count
        // of 2.
        resists->PersonAttr()->AntiControlLevel = 10;
        const float attack = owner->PersonAttr()->BuffValue(101);
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(plain);
        for (auto* e : {plain, reduced, resists})
            EXPECT_LT(e->HP(), 1000);
        const auto stuns = Requests(2000);
        ASSERT_EQ(static_cast<int>(stuns.size()), c.stunned);
        if (c.stunned == 2) {
            EXPECT_FLOAT_EQ(std::any_cast<float>(stuns[0].param[0]), 2);
            EXPECT_FLOAT_EQ(std::any_cast<float>(stuns[1].param[0]), 1);
        }
        // 0 is reported too, and the rune ignores it.
        auto* rune = SkillOf<Skill6280>(*owner, 1);
        // The fan hands its count to the rune during the cast, so the bonus is there without a
        // step: 2 stunned at 0.1 each give 0.2, and the duel with a chance of 0 gives 0.
        EXPECT_FLOAT_EQ(rune->AddedAttack(), 0.1f * static_cast<float>(c.stunned));
        EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(101), attack + rune->AddedAttack());
        // Ending the rune takes back exactly what it added, and the value returns to the one read
        // before the cast.
        rune->SkillDestroy();
        EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(101), attack);
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportStun, TheRuneBonusIsReplacedNeverStackedAndEndsItsTimeAfterTheLastCast) {
    Rows({{6280, Row(6280, {{0.1f, 5}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6280)});
    auto* rune = SkillOf<Skill6280>(*owner);
    const float attack = owner->PersonAttr()->BuffValue(101);
    rune->ParentCallBack(std::any(std::int32_t{3}));
    EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(101), attack + 0.3f);
    Steps(30);
    // One second after a count of 3, a count of 1 leaves 0.1 and not 0.4: the old bonus is taken
    // off before the new one goes on.
    rune->ParentCallBack(std::any(std::int32_t{1}));
    EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(101), attack + 0.1f);
    rune->ParentCallBack(std::any(std::int32_t{0}));
    rune->ParentCallBack(std::any(2.0f));  // not a count: one error, ignored
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(101), attack + 0.1f);
    // Two looks for four calls: the 0 and the float neither play the effect nor change the bonus.
    EXPECT_EQ(PlayedCount(Skill6280::EFFECT), 2);
    // These steps end 4.9 s after the second count but 5.9 s after the first. The bonus is still
    // there, so the first count's end was dropped when it was replaced; five steps more pass the 5
    // s of the second.
    Steps(5 * 30 - 3);
    EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(101), attack + 0.1f);
    Steps(5);
    EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(101), attack);
}

TEST_F(SupportStun, TheSelfBuffGoesOnBeforeTheCast) {
    Rows({{6340, Row(6340, {{0.3f, 0.2f, 5}}, {112}, {}, 0, {2, 3})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6340)});
    // The skill is not called directly here: the supporter casts by itself while it is attacking
    // and an enemy is near, so the steps run the whole path from the choice to the buff.
    support->attacking = true;
    Enemy("Enemy", {0, 0, 2});
    Steps(31);
    ASSERT_EQ(statusRequests.size(), 1u);
    // The buff goes to the owner although the cast is set off by an enemy in front.
    EXPECT_EQ(statusRequests[0].person, owner);
    EXPECT_EQ(statusRequests[0].id, 112u);
    const auto& p = statusRequests[0].param;
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[0]), 0.3f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[1]), 0.2f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[2]), 5);
    EXPECT_FALSE(std::any_cast<bool>(p[3]));
}

}  // namespace
}  // namespace Orvex::Data::Test
