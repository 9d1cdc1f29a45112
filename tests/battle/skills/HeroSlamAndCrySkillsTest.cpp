// Hero skills 515 (leaping slam) and 516 (battle cry) with the runes of 514-516: the slam's stun
// only with its rune and the status id back from its float, the charges a rune adds (truncated),
// the lunge cut short by the slam, an empty slam, the trail only on a model with the bone, the
// after-strikes on the spot of the exit; the cry that does not stop the hero and calls only the
// latest rune; the dash's second-use window and the full cool-down it holds back.
#include <gtest/gtest.h>

#include <any>

#include "HeroVanishFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/hero/Skill514.h"
#include "battle/skills/hero/Skill515.h"
#include "battle/skills/hero/Skill516.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Whole numbers of this size are exact in a float, so the id still compares equal after its trip
// through the rune's float value.
constexpr std::uint32_t SLAM_STUN = 2500;
constexpr std::uint32_t CRY_BOOST = 2510;

// Rows for the three skills, their runes and one container per rune set. A test picks its variant
// by entry: SkillEntry gives the bare skill, ContainerEntry the skill with the runes listed. It
// then drives the use by hand, TryUseSkill first and the animation messages after it, and reads
// the recorded requests, messages and effects. A step is a thirtieth of a second, so Steps(30) is
// one second.
class HeroSlamAndCry : public HeroVanishFixture {
protected:
    void SetUp() override {
        HeroVanishFixture::SetUp();
        auto slam = HeroRow(515, 6, {1.5f}, 0, 2, {2});
        // A decoy: a slam without the rune that took its status from its own row would request 999
        // and fail the first test.
        slam.add_statusonenemy(999);  // read only through rune 1077
        slam.set_isshaking(1);
        auto stun = HeroRow(1077, 0, {2});
        stun.add_statusonenemy(SLAM_STUN);
        auto cry = HeroRow(516, 10, {0.25f, 8});
        cry.add_statusonself(CRY_BOOST);
        // Stored under 9516, so the cry can be tested with a cast time of 1 s while 516 itself
        // stays instant.
        auto slowCry = cry;
        slowCry.set_casting(1);
        auto rune1080 = HeroRow(1080, 0, {0.1f, 4});
        rune1080.add_statusonself(3080);
        auto rune1081 = HeroRow(1081, 0, {0.2f, 5});
        rune1081.add_statusonself(3081);
        auto after = HeroRow(1075, 0, {0.5f});
        after.set_isshaking(1);
        Rows({{515, slam},
              {1075, after},
              {1076, HeroRow(1076, 0, {1.9f})},
              {1077, stun},
              {1375, Container(515, {1075})},
              {1376, Container(515, {1076})},
              {1377, Container(515, {1077})},
              {516, cry},
              {9516, slowCry},
              {1080, rune1080},
              {1081, rune1081},
              {1380, Container(516, {1080, 1081})},
              {514, HeroRow(514, 8, {1}, 0, 3, {2, 9})},
              {1072, HeroRow(1072, 0, {1.5f, 3})},
              {1372, Container(514, {1072})}});
    }
    // The hero of HeroSkillFixture on an object with a mover.
    Person* Mover(const std::shared_ptr<PersonSkillData>& entry) {
        // The object is built by hand so that the mover is already on it when Actor makes the
        // person. The tests that measure a lunge or need a moving hero start from here; the others
        // use the plain Hero.
        auto* object = platform::GameObject::Create("Mover");
        object->AddComponent<AutoMoveHero>()->canSearch = false;
        auto* hero = Actor("Mover", {entry},
                           {{105, 1000}, {100, 100}, {110, 100}, {102, 1}, {103, 1}}, object);
        object->AddComponent<PersonAttack>();
        return hero;
    }
    static float Z(Person& p) { return p.GetTransform()->Position().z; }
};

TEST_F(HeroSlamAndCry, SlamStunsOnlyWithItsRuneWhichCarriesTheStatusIdAsAFloat) {
    auto* plain = Hero({SkillEntry(515)}, "Plain");
    auto* hit = Monster({0, 0, 1.5f});
    ASSERT_TRUE(plain->TryUseSkill(0));
    Animate(*plain);
    EXPECT_LT(hit->HP(), 5000);
    EXPECT_TRUE(statusRequests.empty());

    auto* stunner = Hero({ContainerEntry(1377, {515, 1077})}, "Stunner");
    auto* slam = Active<Skill515>(*stunner);
    ASSERT_NE(slam, nullptr);
    EXPECT_EQ(slam->StunStatus(), SLAM_STUN);
    auto* resister = Monster({1, 0, 0});
    // A level equal to the slam's is already enough to resist: the resister stands within the
    // radius of 2, yet the only request below is for the other monster.
    resister->PersonAttr()->AntiControlLevel = Skill515::CONTROLL_LEVEL;
    ASSERT_TRUE(stunner->TryUseSkill(0));
    Animate(*stunner);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, hit);
    EXPECT_EQ(statusRequests[0].id, SLAM_STUN);
    // The first parameter is the 2 from row 1077, not the slam's own 1.5.
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[0].param.at(0)), 2);
}

// The rune's 1.9 counts as 1, so the one charge of the bare skill becomes 2, where rounding would
// give 3. The current count rises with the maximum, so the added charge is ready at once.
TEST_F(HeroSlamAndCry, ChargeRuneAddsItsTruncatedValueToBothCounts) {
    auto* hero = Hero({ContainerEntry(1376, {515, 1076})});
    const auto cd = Active<Skill515>(*hero)->CurrentCd();
    EXPECT_EQ(cd->MaxSaveCount, 2);
    EXPECT_EQ(cd->CurrentSaveCount.Value(), 2);
}

TEST_F(HeroSlamAndCry, SlamHalfWayIntoTheLungeStopsTheHeroWhereItIs) {
    auto* hero = Mover(SkillEntry(515));
    ASSERT_TRUE(hero->TryUseSkill(0));
    Send(*hero, "AnimMsgSkilingBegine");
    EXPECT_EQ(hero->HitLessMask & Skill515::HITLESS_BIT, Skill515::HITLESS_BIT);
    // Half a second of the lunge, about 1.5 units at some 3 units a second.
    Steps(15);
    EXPECT_NEAR(Z(*hero), 1.5f, 0.15f);
    Send(*hero, "AnimMsgEnableSkillDamage");
    // The slam gets one frame to take effect before the resting place is read, hence the slightly
    // wider tolerance of 0.2 below.
    Step();
    const float stopped = Z(*hero);
    Steps(30);
    EXPECT_FLOAT_EQ(Z(*hero), stopped);
    EXPECT_NEAR(stopped, 1.5f, 0.2f);
    EXPECT_FALSE(Active<Skill515>(*hero)->Lunging());

    // Without a slam the lunge ends at its own length and the hero stays hit-less.
    Send(*hero, "AnimMsgSkilExit");
    // Back to the origin, so that z alone is the length of the second lunge.
    hero->GetTransform()->SetPosition({});
    // 200 steps are about 6.7 s, more than the 6 s of row 515.
    Steps(200);  // the cool-down
    ASSERT_TRUE(hero->TryUseSkill(0));
    Send(*hero, "AnimMsgSkilingBegine");
    Steps(60);
    EXPECT_NEAR(Z(*hero), Skill515::MOVE_DIS, 0.15f);
    EXPECT_EQ(hero->HitLessMask & Skill515::HITLESS_BIT, Skill515::HITLESS_BIT);
    // With no slam to clear the hit-less bit, the reset has to do it, or the hero would keep it
    // after the skill is dropped.
    hero->personSkill()->ResetAllSkill();
    EXPECT_EQ(hero->HitLessMask & Skill515::HITLESS_BIT, 0);
}

TEST_F(HeroSlamAndCry, EmptySlamStillEndsTheLungeClearsTheBitPlaysAndShakes) {
    auto& shakes = Record<MessageParamCameraShake>();
    auto* hero = Mover(SkillEntry(515));
    // At 8 units the monster is far outside the slam's radius of 2, so nothing is hit and the end
    // of the lunge cannot depend on a target.
    Monster({0, 0, 8});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Send(*hero, "AnimMsgSkilingBegine");
    Step();
    Send(*hero, "AnimMsgEnableSkillDamage");
    Steps(2);
    EXPECT_FALSE(Active<Skill515>(*hero)->Lunging());
    EXPECT_EQ(hero->HitLessMask, 0);
    EXPECT_EQ(shakes.size(), 1u);
    const auto* slam = Last("Client/Characters/skilleffect_515");
    ASSERT_NE(slam, nullptr);
    EXPECT_FLOAT_EQ(slam->duration, 2.5f);
    EXPECT_EQ(roster.CurrentMonsters[0].person->HP(), 5000);
}

TEST_F(HeroSlamAndCry, TrailPlaysOnThePelvisBoneOnlyAndEndsAtTheExit) {
    for (const bool boned : {false, true}) {
        SCOPED_TRACE(boned);
        // Drops the effects of the pass before, so Last cannot return an older trail or slam.
        shown.clear();
        auto* hero = Hero({SkillEntry(515)}, boned ? "Boned" : "Bare");
        auto* model = platform::GameObject::Create("Model");
        model->GetTransform()->SetParent(hero->GetTransform(), false);
        hero->PlayerAnim = model->AddComponent<platform::Animator>();
        platform::Transform* pelvis = nullptr;
        if (boned) {
            // The pelvis sits two levels below the model, so a search of the model's direct
            // children alone would miss it.
            auto* bip = platform::GameObject::Create("Bip001");
            bip->GetTransform()->SetParent(model->GetTransform(), false);
            auto* bone = platform::GameObject::Create("Bip001 Pelvis");
            bone->GetTransform()->SetParent(bip->GetTransform(), false);
            pelvis = bone->GetTransform();
        }
        ASSERT_TRUE(hero->TryUseSkill(0));
        Send(*hero, "AnimMsgSkilingBegine");
        ASSERT_EQ(Last(Skill515::effectPrefabTrail) != nullptr, boned);
        Send(*hero, "AnimMsgEnableSkillDamage");
        Send(*hero, "AnimMsgSkilExit");
        EXPECT_NE(Last("Client/Characters/skilleffect_515"), nullptr);
        // The condition is boned, not the pointer: on the bare model trail is null and must not be
        // read.
        if (const auto* trail = Last(Skill515::effectPrefabTrail); boned) {
            EXPECT_EQ(trail->object->GetTransform()->Position(), pelvis->Position());
            EXPECT_TRUE(trail->ended);
        }
    }
}

// The late monster starts outside the area and is moved in after the first strike. Three hits are
// therefore expected: inside at 1.25 s, then inside and late together at 2.5 s, both counted from
// the exit.
TEST_F(HeroSlamAndCry, AfterStrikesLandTwiceOnTheExitSpotAndCatchThoseWhoWalkIn) {
    auto& hurts = Record<PersonAttackArgs>();
    auto& shakes = Record<MessageParamCameraShake>();
    auto* hero = Hero({ContainerEntry(1375, {515, 1075})});
    auto* inside = Monster({0, 0, 1});
    auto* late = Monster({0, 0, 6});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Animate(*hero);
    const float exit = platform::Time::time();
    // Removes the slam's own hit and shake, so only the after-strikes are counted.
    hurts.clear();
    shakes.clear();
    hero->GetTransform()->SetPosition({20, 0, 20});  // the strikes stay where the hero was
    std::vector<std::pair<float, const Person*>> strikes;
    for (int i = 0; i < 90; ++i) {
        Step();
        for (const auto& h : hurts)
            strikes.emplace_back(platform::Time::time() - exit, h.target());
        hurts.clear();
        // Holds from the first strike until the second, which finds both monsters in the area.
        if (strikes.size() == 1)
            late->GetTransform()->SetPosition({0, 0, 1.5f});
    }
    ASSERT_EQ(strikes.size(), 3u);
    // The tolerance is a little over one frame, as a strike can only land on a step.
    EXPECT_NEAR(strikes[0].first, 1.25f, 0.04f);
    EXPECT_EQ(strikes[0].second, inside);
    EXPECT_NEAR(strikes[1].first, 2.5f, 0.04f);
    EXPECT_NEAR(strikes[2].first, 2.5f, 0.04f);
    EXPECT_EQ(strikes[1].second, inside);
    EXPECT_EQ(strikes[2].second, late);
    // One shake for each strike, not for each target: three hits, two shakes.
    EXPECT_EQ(shakes.size(), 2u);
    const auto* look = Last("Client/Characters/skilleffect_1075");
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->duration, 2.1f);
    EXPECT_EQ(look->object->GetTransform()->Position(), Vector3{});
}

// The rune is set up before the scene changes and used after it. Anything it had left in the old
// scene would be gone by then, while the hero itself is carried over.
TEST_F(HeroSlamAndCry, AfterStrikesStillLandAfterAMapChange) {
    auto& hurts = Record<PersonAttackArgs>();
    auto* hero = Hero({ContainerEntry(1375, {515, 1075})});
    platform::GameObject::DontDestroyOnLoad(hero->GetGameObject());  // as the team is kept
    roster.CurrentMonsters.clear();
    platform::SceneManager::LoadScene("NextFloor");
    Step();
    ASSERT_NE(platform::SceneManager::GetSceneByName("NextFloor"), nullptr);
    auto* inside = Monster({0, 0, 1});
    // Only errors from the use itself count, not those logged during the load.
    errors.clear();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Animate(*hero);
    hurts.clear();
    int struck = 0;
    for (int i = 0; i < 90; ++i) {
        Step();
        for (const auto& h : hurts)
            struck += h.target() == inside ? 1 : 0;
        hurts.clear();
    }
    EXPECT_EQ(struck, 2);
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HeroSlamAndCry, CryDuringItsCastLeavesTheHeroFreeAndBoostsIt) {
    auto* hero = Mover(SkillEntry(9516));
    hero->SetState(Person::PersonState::Moveing);
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(hero->state(), Person::PersonState::Moveing);
    EXPECT_TRUE(statusRequests.empty());
    // 32 steps are about 1.07 s, just past the cast of 1 s; the boost is requested at its end, not
    // at the use.
    Steps(32);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].id, CRY_BOOST);
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[0].param.at(0)), 0.25f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[0].param.at(1)), 8);
    EXPECT_FALSE(hero->isInSkill);  // the exit came a frame later
}

// The container holds 1080 and 1081, and only the last one answers: each use makes two requests,
// the cry's own and 3081. The second pass shows that the choice does not move on to the other rune
// with the next use.
TEST_F(HeroSlamAndCry, CryCallsOnlyTheLatestRuneAndReadsThePastLevelsLastRow) {
    auto* hero = Hero({ContainerEntry(1380, {516, 1080, 1081})});
    EXPECT_NE(std::find(preloads.begin(), preloads.end(), "Client/Characters/skilleffect_6050_hit"),
              preloads.end());
    for (int use = 0; use < 2; ++use) {
        statusRequests.clear();
        ASSERT_TRUE(hero->TryUseSkill(0));
        Step();
        ASSERT_EQ(statusRequests.size(), 2u) << use;
        EXPECT_EQ(statusRequests[0].id, CRY_BOOST);
        EXPECT_EQ(statusRequests[1].id, 3081u);
        // 5 comes from row 1081; row 1080 would give 4.
        EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[1].param.at(1)), 5);
        Steps(400);  // the cool-down
    }
    engineErrors.clear();
    // Level 9 lies past the rows of 516. The skill falls back on the last row, whose second value
    // is 8, and logs an engine error.
    auto* past = Hero({SkillEntry(516, 9)}, "Past");
    EXPECT_FLOAT_EQ(Active<Skill516>(*past)->Duration(), 8);
    EXPECT_FALSE(engineErrors.empty());
}

// Rune 1072 opens a window of 3 s after the first dash, in which the skill can be used again. The
// cool-down of 8 s starts when the window runs out or at the second use, whichever comes first,
// unless the roll at the window's end spares it.
TEST_F(HeroSlamAndCry, DashWindowHoldsTheFullCoolDownUntilItRunsOutOrTheSecondUse) {
    struct Case {
        const char* name;
        bool second;      // a second use 1 s into the window
        bool noCoolDown;  // the roll at the window's end succeeds
    };
    for (const Case c :
         {Case{"none", false, false}, Case{"second", true, false}, Case{"free", false, true}}) {
        SCOPED_TRACE(c.name);
        auto* hero = Mover(ContainerEntry(1372, {514, 1072}));
        auto* dash = Active<Skill514>(*hero);
        const auto cd = dash->CurrentCd();
        ASSERT_TRUE(hero->TryUseSkill(0));
        const float start = platform::Time::time();
        Step();
        EXPECT_TRUE(cd->CanUse());
        EXPECT_GT(cd->BoradCD.Value(), 0.9f);
        Send(*hero, "AnimMsgSkilExit");
        // Set after the first use, so it bears on the roll at the window's end. A chance of 2 is
        // above any roll from 0 to 1, which makes the case certain.
        if (c.noCoolDown)
            hero->PersonAttr()->SkillNotColddownRation = 2;
        if (c.second) {
            Steps(30);
            ASSERT_TRUE(hero->TryUseSkill(0));
            Steps(2);
            EXPECT_FLOAT_EQ(cd->BoradCD.Value(), 0);
            EXPECT_FALSE(cd->CanUse());
            EXPECT_NEAR(cd->CD.Value(), 8, 0.1f);
            Send(*hero, "AnimMsgSkilExit");
            // Two more seconds bring the clock past the 3 s of the first window, with some 6 s of
            // the cool-down still to run.
            Steps(60);
            EXPECT_FALSE(cd->CanUse());  // the window did not come back
            continue;
        }
        // Stops just short of the window's end, at 2.9 s; the six steps after the check carry it
        // to about 3.1 s.
        while (platform::Time::time() - start < 2.9f)
            Step();
        EXPECT_TRUE(cd->CanUse());
        Steps(6);
        EXPECT_LE(cd->BoradCD.Value(), 0);
        EXPECT_EQ(cd->CanUse(), c.noCoolDown);
        // The cool-down has been running for about 0.1 s by now, hence the tolerance of 0.2.
        EXPECT_NEAR(cd->CD.Value(), c.noCoolDown ? 0 : 8, 0.2f);
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
