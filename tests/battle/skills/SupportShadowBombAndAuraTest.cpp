// The shadow jump strike's chain, its team heal and its return when cut short; the freezing bomb's
// arc, freeze and rune; the marking bolt's values; the aura's checks, bonuses and looks; rune links
// without values.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Skill6470.h"
#include "battle/skills/support/Skill6490.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Plays four kinds of support skill frame by frame and checks what they leave behind: damage,
// heals, freezes, marks, bonuses and looks. Each fixture sets its rows before a supporter is
// created, and a rune takes part when the supporter's entries include it. The chain, the bomb and
// the bolt act some frames after the use, so the tests step time before they look, and several cut
// the skill short in between. The aura needs no use at all, as it checks its surroundings by
// itself once the battle has started. Loops that create new enemies empty the roster at the end of
// a pass.
class SupportShadow : public SupportSkillFixture {
protected:
    void SetUp() override {
        SupportSkillFixture::SetUp();
        Rows({{6470, Row(6470, {{1}}, {}, {}, 4)}, {6480, Row(6480, {{5}})}});
    }
    // The enemies struck in order, frame by frame, until the owner is back or `frames` pass.
    std::vector<Person*> Struck(const std::vector<Person*>& enemies, int frames) {
        // A strike is read from HP falling between two frames. Several hits on one enemy in the
        // same frame count as one, and enemies hit in the same frame are listed in the order of
        // `enemies`, not of the blows.
        std::vector<float> last;
        for (auto* e : enemies)
            last.push_back(e->HP());
        std::vector<Person*> struck;
        for (int i = 0; i < frames; ++i) {
            Step();
            for (std::size_t k = 0; k < enemies.size(); ++k) {
                if (enemies[k]->HP() < last[k])
                    struck.push_back(enemies[k]);
                last[k] = enemies[k]->HP();
            }
        }
        return struck;
    }
};

TEST_F(SupportShadow, OneEnemyNearIsStruckFourTimesAndTheOwnerComesBack) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6470)});
    // The start lies away from the origin and from the enemy, so coming back to it cannot be
    // mistaken for staying put or for a reset to zero.
    owner->GetTransform()->SetPosition({0, 0, -2});
    auto* only = Enemy("Only", {0, 0, 1}, 1e6f);
    auto* skill = SkillOf<Skill6470>(*owner);
    skill->UseSupportSkill(only);
    EXPECT_TRUE(support->inSkill);
    // Seven frames reach the middle of the chain: the first strike has landed and the owner cannot
    // be hit.
    Steps(7);
    EXPECT_NE(owner->HitLessMask & Skill6470::HIT_LESS_BIT, 0);
    const auto struck = Struck({only}, 60);
    EXPECT_EQ(struck.size(), 3u);  // the first fell in the first seven frames
    EXPECT_EQ(skill->JumpCount(), 4);
    EXPECT_FALSE(support->inSkill);
    EXPECT_EQ(owner->HitLessMask & Skill6470::HIT_LESS_BIT, 0);
    EXPECT_NEAR(Vector3::Distance(owner->GetTransform()->Position(), {0, 0, -2}), 0, 1e-4f);
}

TEST_F(SupportShadow, WithOthersNearTheNextIsNeverTheOneJustStruck) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6470)});
    std::vector<Person*> enemies{Enemy("A", {0, 0, 1}, 1e6f), Enemy("B", {1, 0, 1}, 1e6f),
                                 Enemy("C", {-1, 0, 1}, 1e6f)};
    // Several uses give the choice of the next enemy more chances to repeat the last one.
    for (int use = 0; use < 4; ++use) {
        SkillOf<Skill6470>(*owner)->UseSupportSkill(enemies[0]);
        // Watching starts right after the use, before any frame has run, so all four strikes are
        // seen here.
        const auto struck = Struck(enemies, 60);
        ASSERT_EQ(struck.size(), 4u) << use;
        EXPECT_EQ(struck[0], enemies[0]);
        for (std::size_t i = 1; i < struck.size(); ++i)
            EXPECT_NE(struck[i], struck[i - 1]) << use << ' ' << i;
    }
}

TEST_F(SupportShadow, EachReappearanceHealsTheHeroByTheAttackTypesValue) {
    for (const auto type : {SkillAttackType::Physical, SkillAttackType::Magic}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto* hero = Ally("Hero");
        // A low HP leaves room for four heals, which a full hero could not show.
        hero->SetHP(100);
        auto [owner, support] = Supporter("Owner", {SkillEntry(6470), SkillEntry(6480)}, type);
        owner->personAtk()->SetIsSupport(true);
        sharingCompanion = owner;
        sharedPlayer = hero;
        auto* only = Enemy("Only", {0, 0, 1}, 1e6f);
        SkillOf<Skill6470>(*owner)->UseSupportSkill(only);
        Steps(90);
        // Row 6480's 5 scales the heal. A physical owner heals by the physical restore value, a
        // magic owner by the other one.
        SkillAttribute attr;
        attr.Init(1, 5, owner->PersonAttr(), 0);
        const float heal =
            type == SkillAttackType::Physical ? attr.SkillRestoreHpPhysical : attr.SkillRestoreHp;
        // With a heal above 10, one heal too few or too many would differ by more than the
        // tolerance of 4.
        ASSERT_GT(heal, 10);
        EXPECT_NEAR(hero->HP() - 100, 4 * heal, 4);
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportShadow, AChainCutShortLeavesTheOwnerShownHittableOutOfItsSkillAndAtItsStart) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        auto [owner, support] = Supporter("Owner", {SkillEntry(6470)});
        // The owner needs a renderer here, since its enabled state is how hiding and showing are
        // observed.
        auto* view = owner->GetGameObject()->AddComponent<platform::MeshRenderer>();
        owner->GetTransform()->SetPosition({0, 0, -2});
        auto* only = Enemy("Only", {0, 0, 1}, 1e6f);
        auto* skill = SkillOf<Skill6470>(*owner);
        skill->UseSupportSkill(only);
        Steps(9);  // struck once, shown behind the enemy
        // Proves that the owner really moved, so that being at the start later means it was
        // brought back.
        EXPECT_GT(Vector3::Distance(owner->GetTransform()->Position(), {0, 0, -2}), 1);
        Steps(4);  // hidden again for the next strike
        EXPECT_FALSE(view->enabled());
        // Both ways of ending must restore the same state at once: no frame runs between the call
        // and the checks.
        if (reset)
            skill->Reset();
        else
            skill->SkillDestroy();
        EXPECT_TRUE(view->enabled());
        EXPECT_EQ(owner->HitLessMask & Skill6470::HIT_LESS_BIT, 0);
        EXPECT_FALSE(support->inSkill);
        EXPECT_NEAR(Vector3::Distance(owner->GetTransform()->Position(), {0, 0, -2}), 0, 1e-4f);
        // Read after the cut, so any later loss would come from a chain that was still running.
        const float hp = only->HP();
        Steps(30);
        EXPECT_FLOAT_EQ(only->HP(), hp);  // the chain went no further
        roster.CurrentMonsters.clear();
    }
}

class SupportBomb : public SupportSkillFixture {
protected:
    void SetUp() override {
        SupportSkillFixture::SetUp();
        // In 6490 the 1 scales the bomb's own damage and the 2 is the freeze time in seconds. The
        // 3 in 6500 scales the damage for those who cannot be frozen.
        Rows({{6490, Row(6490, {{1, 2}}, {}, {2002}, 2)}, {6500, Row(6500, {{3}})}});
    }
    // The game time from the use until the explosion played.
    float FlightTime(Person& owner, Person& target) {
        // Needs a `played` without an earlier explosion, or the loop ends before its first step
        // and the result is zero. The limit of 5 seconds ends the wait for a bomb that fails to
        // land.
        const float start = platform::Time::time();
        SkillOf<Skill6490>(owner)->UseSupportSkill(&target);
        while (PlayedCount(Skill6490::ExplodeEffect) == 0 && platform::Time::time() - start < 5)
            Step();
        return platform::Time::time() - start;
    }
};

TEST_F(SupportBomb, TheBombFliesTwelveUnitsOfDistanceASecond) {
    struct Case {
        float distance, time;
    };
    // At 12 units a second, 6 units take 0.5 seconds and 24 take 2. A distance of zero must
    // explode at once and still do damage.
    for (const Case& c : {Case{6, 0.5f}, Case{24, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.distance);
        // FlightTime waits for the first explosion on record, so the one from the previous case
        // has to go.
        played.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(6490)});
        auto* target = Enemy("Target", {0, 0, c.distance});
        EXPECT_NEAR(FlightTime(*owner, *target), c.time, 0.04f);
        EXPECT_FLOAT_EQ(SkillOf<Skill6490>(*owner)->testTime, c.distance / 12);
        EXPECT_LT(target->HP(), 1000);
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportBomb, TheControlledAreFrozenForTheirTimeAndTheOthersTakeTheRunesValue) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6490), SkillEntry(6500)});
    DecideCriticals(*owner);
    // Without the rune's values the last two enemies would have nothing different to take, so the
    // test stops here if the link failed.
    ASSERT_NE(SkillOf<Skill6490>(*owner)->RuneAttr(), nullptr);
    auto* frozen = Enemy("Frozen", {0, 0, 6}, 1e6f);
    auto* slowed = Enemy("Slowed", {0.5f, 0, 6}, 1e6f);
    auto* level = Enemy("Level", {-0.5f, 0, 6}, 1e6f);
    auto* resists = Enemy("Resists", {0, 0, 6.5f}, 1e6f);
    // Three ways to meet the freeze: half the control time is taken off, which leaves 2 x 0.5 = 1
    // second, while the level of 4 and the full resistance each prevent it.
    slowed->PersonAttr()->ControlReduceRation = 0.5f;
    level->PersonAttr()->AntiControlLevel = 4;
    resists->PersonAttr()->AntiControlRation = 1;
    FlightTime(*owner, *frozen);
    // Two requests for four enemies hit: those who escape the freeze get no request, not one with
    // zero time.
    const auto freezes = Requests(2002);
    ASSERT_EQ(freezes.size(), 2u);
    EXPECT_EQ(freezes[0].person, frozen);
    EXPECT_FLOAT_EQ(std::any_cast<float>(freezes[0].param[0]), 2);
    EXPECT_EQ(freezes[1].person, slowed);
    EXPECT_FLOAT_EQ(std::any_cast<float>(freezes[1].param[0]), 1);
    const float own = 1e6f - frozen->HP();
    const float rune = 1e6f - level->HP();
    // The rune's value replaces the bomb's own and is not added to it: 3 / 1 gives 3, whereas a
    // sum would give 4.
    EXPECT_NEAR(rune / own, 3, 0.01f);
    EXPECT_FLOAT_EQ(1e6f - resists->HP(), rune);
    // A shortened freeze still counts as a freeze, so this enemy takes the bomb's own damage.
    EXPECT_FLOAT_EQ(1e6f - slowed->HP(), own);
}

TEST_F(SupportBomb, ABombLandingAfterItsSkillIsGoneOrItsOwnerDiedDoesNothing) {
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies);
        destroyed.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(6490)});
        auto* target = Enemy("Target", {0, 0, 12});
        auto* skill = SkillOf<Skill6490>(*owner);
        skill->UseSupportSkill(target);
        skill->UseSupportSkill(target);  // the older bomb is not the skill's latest
        // The 12 units take one second, so both bombs are still in the air when the skill ends.
        Steps(10);
        // Two separate ends: the owner dies and its skills are reset, or the skill alone is
        // destroyed while the owner lives.
        if (dies) {
            owner->SetIsDie(true);
            owner->personSkill()->ResetAllSkill();
        } else {
            skill->SkillDestroy();
        }
        // Runs past the moment of landing, so a bomb that was still flying would show its
        // explosion and damage.
        Steps(40);
        EXPECT_EQ(PlayedCount(Skill6490::ExplodeEffect), 0);
        EXPECT_FLOAT_EQ(target->HP(), 1000);
        // Both looks must go, including that of the older bomb, which the skill no longer holds as
        // its latest.
        EXPECT_EQ(destroyed, (std::vector<std::string>(2, "Client/Characters/skilleffect_6490_1")));
        EXPECT_TRUE(Requests(2002).empty());
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportBomb, ARuneLinkWithoutValuesLogsOnceAndTheParentKeepsItsOwn) {
    // Both runes have a level without values, while their parents 6490 and 6510 are complete.
    Rows({{6490, Row(6490, {{1, 2}}, {}, {2002}, 2)},
          {6500, Row(6500, {{}})},
          {6510, Row(6510, {{1, 5}}, {}, {2900})},
          {6520, Row(6520, {{}})}});
    errors.clear();
    auto [bomber, s1] = Supporter("Bomber", {SkillEntry(6490), SkillEntry(6500)});
    EXPECT_EQ(SkillOf<Skill6490>(*bomber)->RuneAttr(), nullptr);
    auto [marker, s2] = Supporter("Marker", {SkillEntry(6510), SkillEntry(6520)});
    auto* target = Enemy("Target", {0, 0, 3});
    SkillOf<SkillBaseSupport>(*marker)->UseSupportSkill(target);
    // Counts the messages that contain "65", which all ids here except 6490 do. Two are expected,
    // one for each empty rune.
    std::size_t linkErrors = 0;
    for (const auto& e : errors)
        linkErrors += e.find("65") != std::string::npos ? 1 : 0;
    EXPECT_EQ(linkErrors, 2u) << errors.size();
    ASSERT_EQ(Requests(2900).size(), 0u);  // the bolt carries the mark until it hits
    Steps(10);
    const auto marks = Requests(2900);
    ASSERT_EQ(marks.size(), 1u);
    // With no usable rune the mark is still placed, and its most damage is zero.
    EXPECT_FLOAT_EQ(std::any_cast<float>(marks[0].param[1]), 0);
}

class SupportMark : public SupportSkillFixture {
protected:
    void SetUp() override {
        SupportSkillFixture::SetUp();
        // The 1.5 scales both the bolt's hit and the mark's value, and the 5 is handed on as the
        // mark's parameter 2. The 2 in 6520 scales the most damage.
        Rows({{6510, Row(6510, {{1.5f, 5}}, {}, {2900})}, {6520, Row(6520, {{2}})}});
    }
};

TEST_F(SupportMark, TheMarkCarriesPhysicalValuesAndTheRunesMostDamage) {
    for (const bool rune : {false, true}) {
        SCOPED_TRACE(rune);
        statusRequests.clear();
        auto [owner, support] =
            rune ? Supporter("Owner", {SkillEntry(6510), SkillEntry(6520)}, SkillAttackType::Magic)
                 : Supporter("Owner", {SkillEntry(6510)}, SkillAttackType::Magic);
        DecideCriticals(*owner);
        auto* target = Enemy("Target", {0, 0, 4}, 1e6f);
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
        Steps(10);
        const auto marks = Requests(2900);
        ASSERT_EQ(marks.size(), 1u);
        SkillAttribute own, most;
        own.Init(10, 1.5f, owner->PersonAttr(), 0);
        most.Init(1, 2, owner->PersonAttr(), 0);
        // The owner is magic but the mark must carry the physical value. If the two were equal,
        // the next check could not tell them apart.
        ASSERT_NE(own.SkillAttack, own.SkillAttackPhysical);
        EXPECT_FLOAT_EQ(std::any_cast<float>(marks[0].param[0]), own.SkillAttackPhysical);
        EXPECT_FLOAT_EQ(std::any_cast<float>(marks[0].param[1]),
                        rune ? most.SkillAttackPhysical : 0);
        EXPECT_FLOAT_EQ(std::any_cast<float>(marks[0].param[2]), 5);
        EXPECT_EQ(std::any_cast<Person*>(marks[0].param[3]), owner);
        // The bolt's own hit is magic: what that value costs a twin of the target.
        auto* twin = Enemy("Twin", {0, 0, 40}, 1e6f);
        bool isDie = false;
        twin->TakeSkillDamage(own.SkillAttack, owner, isDie, false, true, false);
        EXPECT_NEAR(1e6f - target->HP(), 1e6f - twin->HP(), 0.5f);
        roster.CurrentMonsters.clear();
    }
}

class SupportAura : public SupportSkillFixture {
protected:
    void SetUp() override {
        SupportSkillFixture::SetUp();
        Rows({{6530, Row(6530, {{0.2f, 1}}, {}, {}, 3)}});
        // Looks on a parent become objects, so that their ends show.
        auto effects = BattleServices::InstalledEffects();
        effects.PlayEffectAtParent = [this](const std::string& name, platform::Transform* parent,
                                            float, const Vector3& offset, float) {
            played.push_back({name, parent->Position() + offset});
            auto* look = platform::GameObject::Create(name);
            look->GetTransform()->SetPosition(parent->Position() + offset);
            return look;
        };
        BattleServices::InstallEffects(effects);
        hero = Ally("Hero");
        player.person = hero;
        // The roster keeps pointers to `player`, which is a member of the fixture so that it lives
        // as long as the test using them.
        roster.ControllPlayer = &player;
        roster.AllPlayers = {&player};
    }
    // Counts every child look ever played, not those still there. The number alive is this minus
    // ChildLooksGone.
    int ChildLooks() const {
        int n = 0;
        for (const auto& p : played)
            n += p.name == "Client/Characters/skilleffect_6530_child" ? 1 : 0;
        return n;
    }
    int ChildLooksGone() const {
        int n = 0;
        for (const auto& d : destroyed)
            n += d == "Client/Characters/skilleffect_6530_child" ? 1 : 0;
        return n;
    }
    // Reads the bonus that the aura gives, expected to be 0.2 from the first value of row 6530, or
    // 0 without it.
    static float Defence(const Person& p) { return p.PersonAttr()->BuffValue(137); }

    Person* hero = nullptr;
    RosterPlayer player;
};

TEST_F(SupportAura, NothingBeforeTheBattleStartsThenOneCheckASecond) {
    // Set before the supporter is created, so the aura has no frame in which the battle already
    // runs.
    flow.started = false;
    auto [owner, support] = Supporter("Owner", {SkillEntry(6530)});
    player.Supports = {owner};
    auto* enemy = Enemy("Enemy", {0, 0, 2}, 1e6f);
    // Sixty frames are enough for a check, as thirty suffice further down, so the lack of damage
    // and bonus is due to the battle not having started.
    Steps(60);
    EXPECT_FLOAT_EQ(enemy->HP(), 1e6f);
    EXPECT_FLOAT_EQ(Defence(*hero), 0);
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6530_main"), 0);
    flow.started = true;
    Steps(2);
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6530_main"), 1);
    Steps(30);
    EXPECT_LT(enemy->HP(), 1e6f);
    EXPECT_FLOAT_EQ(Defence(*hero), 0.2f);
    EXPECT_FLOAT_EQ(Defence(*owner), 0.2f);  // the owner too, without a child look
    EXPECT_EQ(ChildLooks(), 1);
}

TEST_F(SupportAura, FriendsGainTheBonusOnceOnEnteringAndLoseItOnLeaving) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6530)});
    player.Supports = {owner};
    // Thirty frames are long enough for the aura to check its surroundings again after a move.
    const auto check = [this] { Steps(30); };
    check();
    EXPECT_FLOAT_EQ(Defence(*hero), 0.2f);
    check();
    EXPECT_FLOAT_EQ(Defence(*hero), 0.2f);  // once, not once a check
    EXPECT_EQ(ChildLooks(), 1);
    hero->GetTransform()->SetPosition({10, 0, 0});
    check();
    EXPECT_FLOAT_EQ(Defence(*hero), 0);
    EXPECT_EQ(ChildLooksGone(), 1);
    hero->GetTransform()->SetPosition({1, 0, 0});
    check();
    EXPECT_FLOAT_EQ(Defence(*hero), 0.2f);
    // Coming back plays a new look, so the total rises to 2 although one is showing.
    EXPECT_EQ(ChildLooks(), 2);
    // A reset ends the main look only: the checks go on.
    SkillOf<Skill>(*owner)->Reset();
    EXPECT_EQ(destroyed.back(), "Client/Characters/skilleffect_6530_main");
    hero->GetTransform()->SetPosition({10, 0, 0});
    check();
    EXPECT_FLOAT_EQ(Defence(*hero), 0);
}

TEST_F(SupportAura, ADeadFriendLosesItsLookAtTheNextCheckAndNoFriendLeftLosesEachBonusOnce) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6530)});
    auto* mate = Ally("Mate");
    // The aura finds its friends through the roster: the hero as the player, the mate and the
    // owner as that player's supports.
    player.Supports = {owner, mate};
    Steps(30);
    EXPECT_FLOAT_EQ(Defence(*mate), 0.2f);
    // Three friends have the bonus but there are two looks, as the owner gets none.
    EXPECT_EQ(ChildLooks(), 2);
    // The hero dies inside: it stays a friend in range, its look goes and its bonus stays.
    hero->SetIsDie(true);
    Steps(30);
    EXPECT_EQ(ChildLooksGone(), 1);
    EXPECT_FLOAT_EQ(Defence(*hero), 0.2f);
    // The owner dies and the others are elsewhere: each loses the bonus once.
    owner->SetIsDie(true);
    for (auto* p : {hero, mate})
        p->GetTransform()->SetPosition({30, 0, 30});
    // A second check follows on purpose: if the bonus were taken off again, the values would fall
    // to -0.2.
    Steps(30);
    Steps(30);
    for (auto* p : {hero, mate, owner})
        EXPECT_FLOAT_EQ(Defence(*p), 0) << p->Name();
    // One more than before: the mate's look. The hero's went at its death and is not counted
    // again.
    EXPECT_EQ(ChildLooksGone(), 2);
    // The skill's end takes the looks away and stops the checks.
    owner->SetIsDie(false);
    // The owner lives and the hero stands inside again, so a check would give the bonus. That it
    // stays 0 is due to the skill's end alone.
    hero->GetTransform()->SetPosition({0, 0, 0});
    SkillOf<Skill>(*owner)->SkillDestroy();
    Steps(60);
    EXPECT_FLOAT_EQ(Defence(*hero), 0);
}

}  // namespace
}  // namespace Orvex::Data::Test
