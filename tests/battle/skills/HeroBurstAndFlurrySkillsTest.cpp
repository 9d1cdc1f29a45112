// Hero skills 511 (stunning burst) and 513 (vanishing flurry) with their runes 1055-1057 and
// 1065-1067: who is stunned and for how long, the boost by the number caught, the rune's radius
// and look, the level clamp; the flurry's four moments and one critical decision, the rune's ratio
// while one enemy is left, the kill message and cool-down cut, the look by gender, the release on
// a reset, and the attack-speed boost after the exit.
#include <gtest/gtest.h>

#include <any>

#include "HeroVanishFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/Skill511.h"
#include "battle/skills/hero/Skill513.h"
#include "battle/team/Player.h"
#include "platform/engine/Time.h"
#include "state/model/UserData.h"

namespace Orvex::Data::Test {
namespace {

constexpr std::uint32_t BURST_STUN = 2300;
constexpr std::uint32_t BOOST = 2400;

// Rows give both skills a reach of 3, which the burst's rune 1055 widens to 6.
class HeroBurstAndFlurry : public HeroVanishFixture {
protected:
    void SetUp() override {
        HeroVanishFixture::SetUp();
        auto burst = HeroRow(511, 10, {2}, 0, 2, {3});
        burst.add_statusonenemy(BURST_STUN);
        burst.set_isshaking(1);
        // A second property row with a stun time of 4 beside the first row's 2. Two rows are
        // enough to see a level fall below, on and past them.
        burst.add_properties()->add_skillvalue()->add_value(4);  // level 2
        auto boost = HeroRow(1057, 0, {0.1f, 5});
        boost.add_statusonself(BOOST);
        auto flurry = HeroRow(513, 12, {1}, 0, 2, {3});
        flurry.set_isshaking(1);
        Rows({{511, burst},
              {1055, HeroRow(1055, 0, {0}, 0, 2, {6})},
              {1056, HeroRow(1056, 0, {1.5f})},
              {1057, boost},
              {1355, Container(511, {1055, 1056})},
              {1357, Container(511, {1057})},
              {513, flurry},
              {1065, HeroRow(1065, 0, {0.3f})},
              {1066, HeroRow(1066, 0, {2.5f})},
              {1067, HeroRow(1067, 0, {2})},
              {1365, Container(513, {1065})},
              {1366, Container(513, {1066})},
              {1367, Container(513, {1067})}});
    }
    // An ASSERT needs a function that returns void, and its failure leaves this helper alone: the
    // calling test goes on to its own checks.
    static void Burst(Person& hero) {
        ASSERT_TRUE(hero.TryUseSkill(0));
        Animate(hero);
    }
    // Game times (from `start`) at which `target` lost HP over `frames` frames.
    std::vector<float> HitTimes(Person& target, float start, int frames) {
        std::vector<float> times;
        // Starts from the HP at the call, so two calls in a row with the same start continue one
        // timeline without counting an earlier hit again. Two hits within one frame would appear
        // as one.
        float hp = target.HP();
        for (int i = 0; i < frames; ++i) {
            Step();
            if (target.HP() < hp)
                times.push_back(platform::Time::time() - start);
            hp = target.HP();
        }
        return times;
    }
};

TEST_F(HeroBurstAndFlurry, BurstWithNobodyInsideOnlyShakes) {
    auto& shakes = Record<MessageParamCameraShake>();
    auto* hero = Hero({ContainerEntry(1357, {511, 1057})});
    Monster({0, 0, 10});
    Burst(*hero);
    EXPECT_EQ(shakes.size(), 1u);
    // The hero has the boost rune, yet with nobody caught there is no boost request either.
    EXPECT_TRUE(statusRequests.empty());
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_511"});
}

TEST_F(HeroBurstAndFlurry, BurstStunsThoseThatYieldForTheirOwnTimeAndBoostsByAllCaught) {
    auto* hero = Hero({ContainerEntry(1357, {511, 1057})});
    auto* plain = Monster({0, 0, 2});
    auto* shortened = Monster({1, 0, 0});
    shortened->PersonAttr()->ControlReduceRation = 0.5f;
    auto* resister = Monster({0, 0, -2});
    // A level equal to the burst's own is already enough to resist the stun.
    resister->PersonAttr()->AntiControlLevel = Skill511::CONTROLL_LEVEL;
    Burst(*hero);
    // Two stuns in the order the monsters were created, then the hero's boost, which has to come
    // last because it needs the number caught.
    ASSERT_EQ(statusRequests.size(), 3u);
    EXPECT_EQ(statusRequests[0].person, plain);
    EXPECT_EQ(statusRequests[0].id, BURST_STUN);
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[0].param.at(0)), 2);
    EXPECT_EQ(statusRequests[1].person, shortened);
    // The reduction of 0.5 turns the stun of 2 s into 1 s.
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[1].param.at(0)), 1);
    EXPECT_EQ(StatusesOn(resister, BURST_STUN), 0);
    // The boost counts the resister too; the id came back from its float.
    EXPECT_EQ(statusRequests[2].person, hero);
    EXPECT_EQ(statusRequests[2].id, BOOST);
    // 0.1 for each of the three caught gives 0.3. The rune's second value, 5, is passed on
    // unchanged.
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[2].param.at(0)), 0.3f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[2].param.at(1)), 5);
}

TEST_F(HeroBurstAndFlurry, BurstRunesSetRadiusStunTimeAndTheirOwnLook) {
    auto* hero = Hero({ContainerEntry(1355, {511, 1055, 1056})});
    auto* burst = Active<Skill511>(*hero);
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->Circle()->Radius, 6);
    // Out of the burst's own reach of 3 and inside the rune's 6, so the stun below depends on the
    // new radius as well as on the time: 1.5 s replaces 2 s.
    auto* far = Monster({0, 0, 5});
    Burst(*hero);
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_1055"});
    ASSERT_EQ(StatusesOn(far, BURST_STUN), 1);
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[0].param.at(0)), 1.5f);
}

TEST_F(HeroBurstAndFlurry, BurstLevelOutsideTheRowsIsClampedAndPastTheLastLogged) {
    struct Case {
        std::int32_t level;
        float stun;
        bool logged;
    };
    // Level 0 falls back to the first row without a word. Level 7 takes the last row, the 4 of
    // level 2, and logs it.
    for (const Case c : {Case{0, 2, false}, Case{2, 4, false}, Case{7, 4, true}}) {
        // The log is emptied before the hero is built, so a message counts for its own case
        // whether it comes from building the skill or from reading the time.
        engineErrors.clear();
        auto* hero = Hero({SkillEntry(511, c.level)}, "L" + std::to_string(c.level));
        EXPECT_FLOAT_EQ(Active<Skill511>(*hero)->StunTime(), c.stun) << c.level;
        EXPECT_EQ(!engineErrors.empty(), c.logged) << c.level;
    }
}

TEST_F(HeroBurstAndFlurry, FlurryHitsAtItsFourMomentsAllCriticalAndEmptyMomentsOnlyShake) {
    auto& hurts = Record<PersonAttackArgs>();
    auto& shakes = Record<MessageParamCameraShake>();
    auto* hero = ViewedHero({SkillEntry(513)});
    auto* target = Monster({0, 0, 2}, 100000);
    // Makes the first hit critical for certain, so the later hits can show whether they follow it.
    hero->PersonAttr()->AllwaysCritcal = true;
    const float start = platform::Time::time();
    ASSERT_TRUE(hero->TryUseSkill(0));
    // Hiding the hero and freezing the enemies happen in the use itself, before any frame runs.
    EXPECT_FALSE(Visible(*hero));
    EXPECT_TRUE(Frozen(*target));
    // Four frames are 0.13 s, which takes in the first hit and leaves the other three for after
    // the switch. These must still be critical, because the flurry decides once.
    auto times = HitTimes(*target, start, 4);
    hero->PersonAttr()->AllwaysCritcal = false;  // decided at the first hit
    for (float t : HitTimes(*target, start, 16))
        times.push_back(t);
    ASSERT_EQ(times.size(), 4u);
    const float moments[] = {0.1f, 0.2f, 0.3f, 5.0f / 12.0f};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(times[i], moments[i], 1.0f / 30 + 0.001f) << i;
    for (const auto& h : hurts)
        EXPECT_EQ(h.Type(), DamageType::SkillCritical);
    EXPECT_EQ(shakes.size(), 4u);
    EXPECT_TRUE(Visible(*hero));
    EXPECT_FALSE(Frozen(*target));

    // A target that leaves after the second hit: two hits, still four shakes.
    Steps(400);
    hurts.clear();
    shakes.clear();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(7);  // 0.23 s
    // The hits at 0.1 and 0.2 s have landed. At 9 the target is out of reach for the other two,
    // which shake but hurt nobody.
    target->GetTransform()->SetPosition({0, 0, 9});
    Steps(10);
    EXPECT_EQ(hurts.size(), 2u);
    EXPECT_EQ(shakes.size(), 4u);
}

TEST_F(HeroBurstAndFlurry, FlurryRuneRatioOnlyWhileOneEnemyIsLeftAndRestoredAfterEvenOnReset) {
    auto* hero = Hero({ContainerEntry(1366, {513, 1066})});
    auto* alone = Monster({0, 0, 2}, 100000);
    // Measures one whole flurry and waits until the next is possible. It returns a value, so it
    // has to use EXPECT where a test body could use ASSERT.
    const auto flurry = [&] {
        const float hp = alone->HP();
        EXPECT_TRUE(hero->TryUseSkill(0));
        Steps(20);
        Steps(400);  // the cool-down
        return hp - alone->HP();
    };
    const float runed = flurry();
    // Out of the flurry's reach but still an enemy on the roster, so the hero no longer faces a
    // single one and the rune's 2.5 does not apply.
    auto* other = Monster({0, 0, 9}, 100000);
    const float own = flurry();
    EXPECT_GT(runed, 2 * own);
    EXPECT_EQ(Lost(*other, 100000), 0);

    // A reset mid-flurry with one enemy left puts the ratio back.
    roster.CurrentMonsters.pop_back();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(4);
    hero->personSkill()->ResetAllSkill();
    Steps(400);
    roster.CurrentMonsters.push_back({other, RosterMonster::MonsterType::normal});
    // A ratio left behind by the reset would show here as about 2.5 times the damage.
    EXPECT_FLOAT_EQ(flurry(), own);
}

TEST_F(HeroBurstAndFlurry, FlurryKillsAreToldOnceAndCutTheCoolDownWithTheRune) {
    auto& kills = Record<MessageParamKillCount>();
    struct Case {
        std::uint32_t key;
        std::vector<std::uint32_t> children;
        float cut;
    };
    // The rune takes 2 s off per kill, so three kills cut 6 s. The plain skill sends the same
    // message and cuts nothing.
    for (const Case& c : {Case{513, {}, 0}, Case{1367, {513, 1067}, 6}}) {
        // Drops the previous case's monsters, so that the count of 3 comes from this case's
        // monsters.
        roster.CurrentMonsters.clear();
        kills.clear();
        auto* hero =
            Hero({c.children.empty() ? SkillEntry(c.key) : ContainerEntry(c.key, c.children)},
                 "H" + std::to_string(c.key));
        for (float x : {-1.0f, 0.0f, 1.0f})
            Monster({x, 0, 1}, 1);
        ASSERT_TRUE(hero->TryUseSkill(0));
        const auto cd = Active<Skill513>(*hero)->CurrentCd();
        const float before = cd->CD.Value();
        const float start = platform::Time::time();
        Steps(15);
        ASSERT_EQ(kills.size(), 1u) << c.key;
        EXPECT_EQ(kills[0].count, 3);
        EXPECT_EQ(kills[0].Type, DamageType::Skill);
        // The cool-down also runs by itself during the 0.5 s, so the elapsed time is taken off
        // before the cut is compared.
        EXPECT_NEAR(cd->CD.Value(), before - (platform::Time::time() - start) - c.cut, 0.05f)
            << c.key;
    }
}

TEST_F(HeroBurstAndFlurry, FlurryLookFollowsTheHerosGenderAndIsSkippedWithoutAPlayer) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "Client/Characters/skilleffect_513"}, {1, "Client/Characters/skilleffect_513_girl"}};
    // The look is chosen from the player's data: gender 0 gives the plain look, gender 1 the one
    // ending in _girl.
    for (const auto& [gender, look] : cases) {
        shown.clear();
        auto* object = platform::GameObject::Create("P" + std::to_string(gender));
        auto* player = object->AddComponent<Player>();
        player->InitData = std::make_shared<UserData>();
        player->InitData->Gender()->SetValue(gender);
        auto* hero = Actor("P", {SkillEntry(513)},
                           {{105, 1000}, {100, 100}, {110, 100}, {102, 1}, {103, 1}}, object);
        object->AddComponent<PersonAttack>();
        ASSERT_TRUE(hero->TryUseSkill(0));
        EXPECT_EQ(Played(), std::vector<std::string>{look});
        EXPECT_FLOAT_EQ(shown.at(0).duration, 4);
    }
    shown.clear();
    // Without a Player there is no gender to read: the use still succeeds and no look appears.
    ASSERT_TRUE(Hero({SkillEntry(513)}, "Bare")->TryUseSkill(0));
    EXPECT_TRUE(shown.empty());
    // The girl's look is preloaded like any other, although which one is needed is known only at
    // the cast.
    EXPECT_NE(std::find(preloads.begin(), preloads.end(), Skill513::effectPrefabGirl),
              preloads.end());
}

TEST_F(HeroBurstAndFlurry, FlurryResetReleasesTheEnemiesAndShowsTheHero) {
    auto* hero = ViewedHero({SkillEntry(513)});
    auto* a = Monster({0, 0, 2});
    // Far outside the reach of 3 and frozen all the same: the freeze takes in enemies the flurry
    // cannot hit.
    auto* b = Monster({0, 0, 20});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(4);
    ASSERT_TRUE(Frozen(*a) && Frozen(*b));
    // At 0.13 s the exit has not come, so the reset itself has to release the enemies and show the
    // hero.
    hero->personSkill()->ResetAllSkill();
    EXPECT_FALSE(Frozen(*a));
    EXPECT_FALSE(Frozen(*b));
    EXPECT_TRUE(Visible(*hero));
}

TEST_F(HeroBurstAndFlurry, AttackSpeedRuneRaisesOnceForSixSecondsFromTheFirstExit) {
    auto* hero = Hero({ContainerEntry(1365, {513, 1065})});
    auto* attr = hero->PersonAttr();
    const float base = attr->BuffValue(159);
    auto* cd = Active<Skill513>(*hero)->CurrentCd().get();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(16);  // the exit at 0.5 s
    EXPECT_FLOAT_EQ(attr->BuffValue(159), base + 0.3f);
    // Allows a second flurry while the boost of the first still runs. Its exit must neither add
    // another 0.3 nor restart the 6 s.
    cd->Reset();
    Steps(30);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(16);
    EXPECT_FLOAT_EQ(attr->BuffValue(159), base + 0.3f);
    // Ends at frame 194 after the first cast. With the exit at frame 15 that is 179 frames or 5.97
    // s of boost; four more make 6.1 s. Counted from the second exit, the boost would still be
    // running then.
    Steps(180 - 30 - 16 - 2);  // just before 6 s after the first exit
    EXPECT_FLOAT_EQ(attr->BuffValue(159), base + 0.3f);
    Steps(4);
    EXPECT_FLOAT_EQ(attr->BuffValue(159), base);

    // A reset ends a running boost at once.
    cd->Reset();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(16);
    ASSERT_FLOAT_EQ(attr->BuffValue(159), base + 0.3f);
    hero->personSkill()->ResetAllSkill();
    EXPECT_FLOAT_EQ(attr->BuffValue(159), base);
}

}  // namespace
}  // namespace Orvex::Data::Test
