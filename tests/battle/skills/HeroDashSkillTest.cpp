// Hero skill 514 (piercing dash): the stop by distance, by side contact with the sample floor's
// blocker and by an avoidance controller's ray, each enemy hit once whatever the number of physics
// steps a frame, the walker swept on the way, the first-hit rune, one kill message, the direction
// of the cast's start, and nothing swept after an early exit or left on the hero by the begin.
#include <gtest/gtest.h>

#include <map>

#include "HeroVanishFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/hero/Skill514.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Each test builds a hero with Dasher, may put the sample floor under it with Floor, starts the
// cast with TryUseSkill and moves time on with Step or Steps. Results are read from the recorded
// messages and the hero's transform, so a message has to be recorded before the cast that sends
// it.
class HeroDash : public HeroVanishFixture {
protected:
    void SetUp() override {
        HeroVanishFixture::SetUp();
        // The row under key 9514 takes the same arguments as 514 and differs in its casting time
        // of 0.3 alone, so a test picks the delayed dash by its entry and nothing else changes.
        auto slow = HeroRow(514, 8, {1}, 0, 3, {2, 9});
        slow.set_casting(0.3f);
        Rows({
            {514, HeroRow(514, 8, {1}, 0, 3, {2, 9})},
            {9514, slow},
        });
    }
    enum class Body { None, Controller, Avoidance };
    // A hero at `at` facing +z with a mover, and the body it moves through.
    Person* Dasher(const std::shared_ptr<PersonSkillData>& entry, Body body = Body::None,
                   const Vector3& at = {}) {
        auto* object = platform::GameObject::Create("Dasher");
        object->GetTransform()->SetPosition(at);
        if (body == Body::Controller)
            object->AddComponent<platform::CharacterController>()->SetCenter({0, 1, 0});
        if (body == Body::Avoidance)
            object->AddComponent<platform::RVOController>();
        object->AddComponent<AutoMoveHero>()->canSearch = false;
        auto* hero = Actor("Dasher", {entry},
                           {{105, 1000}, {100, 100}, {110, 100}, {102, 1}, {103, 1}}, object);
        object->AddComponent<PersonAttack>();
        return hero;
    }
    void Floor() {
        map = platform::MapAsset::Load("Maps/BattleFloor");
        ASSERT_NE(map, nullptr);
        map->Instantiate();
        // Pushes the new colliders to the physics at once; a query made before the next physics
        // step could otherwise miss the floor and its blocker.
        platform::Physics::SyncTransforms();
    }
    // Hits on each target so far.
    std::map<const Person*, int> HitsBy(const std::vector<PersonAttackArgs>& hurts) const {
        // operator[] starts a missing target at 0, so a test can ask for an enemy that was not hit
        // and compare the count with 0.
        std::map<const Person*, int> n;
        for (const auto& h : hurts)
            ++n[h.target()];
        return n;
    }

    // Held by the fixture, so the loaded asset outlives Floor and stays for the whole test.
    std::shared_ptr<platform::MapAsset> map;
};

// With frames of 1/30 s the three rates give one, three and about a third of a physics step a
// frame. A hit dealt per physics step would show up as a count above 1 in the 1/90 pass.
TEST_F(HeroDash, OpenLaneStopsAtItsLengthAndHitsEachLaneEnemyOnceAtAnyPhysicsRate) {
    auto& hurts = Record<PersonAttackArgs>();
    auto& finished = Record<MessageParamSkillEffectFinish>();
    for (const float fixed : {1.0f / 30, 1.0f / 90, 1.0f / 10}) {
        platform::Engine::Instance().Reset();
        platform::Time::SetFixedDeltaTime(fixed);
        // The roster and both records outlive a pass. Without these clears a finish message of the
        // earlier pass would end the wait below after its first frame.
        roster.CurrentMonsters.clear();
        hurts.clear();
        finished.clear();
        auto* hero = Dasher(SkillEntry(514));
        auto* near = Monster({0, 0, 2});
        auto* far = Monster({0.5f, 0, 7});
        auto* aside = Monster({4, 0, 4});
        const float start = platform::Time::time();
        ASSERT_TRUE(hero->TryUseSkill(0));
        // -1 stands for no finish seen; if none comes within 30 frames it stays, and the time
        // check below fails.
        float stopped = -1;
        for (int i = 0; i < 30 && stopped < 0; ++i) {
            Step();
            if (!finished.empty())
                stopped = platform::Time::time() - start;
        }
        // A length of 9 at 45 units a second takes 0.2 s, or six frames. One frame of slack is
        // left because the message is looked for only after a whole Step.
        EXPECT_NEAR(stopped, 9.0f / 45, 1.0f / 30 + 0.001f) << fixed;
        EXPECT_GE(hero->GetTransform()->Position().z, 9) << fixed;
        // One frame covers 45 / 30 = 1.5 units, so the stop may overshoot to 10.5 but not by a
        // second frame.
        EXPECT_LT(hero->GetTransform()->Position().z, 9 + 45.0f / 30 + 0.01f) << fixed;
        auto n = HitsBy(hurts);
        EXPECT_EQ(n[near], 1) << fixed;
        EXPECT_EQ(n[far], 1) << fixed;
        EXPECT_EQ(n[aside], 0) << fixed;
        EXPECT_EQ(hero->AutoMove()->InputVelocity(), Vector3::Zero());
        Steps(10);
        EXPECT_EQ(HitsBy(hurts)[far], 1) << fixed;
    }
}

// From -8 the full length of 9 would end at 1, past both the blocker and the monster at -2. The
// hero never reaches that monster, so its single hit has to come from the exit and not from the
// sweep on the way.
TEST_F(HeroDash, BlockerStopsTheDashAtContactAndTheLaneBeyondIsHitAtTheExit) {
    Floor();
    auto& hurts = Record<PersonAttackArgs>();
    auto* hero = Dasher(SkillEntry(514), Body::Controller, {0, 0, -8});
    auto* beyond = Monster({0, 0, -2});
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(HitsBy(hurts)[beyond], 0);
    Steps(10);
    EXPECT_FALSE(Active<Skill514>(*hero)->Dashing());
    EXPECT_NEAR(hero->GetTransform()->Position().z, -5, 0.1f);  // the blocker's face at -4.5
    EXPECT_EQ(HitsBy(hurts)[beyond], 1);
}

// Without a character controller there is no side contact to end the dash, so the stop before the
// blocker's face has to come from the ray.
TEST_F(HeroDash, AvoidanceBodyStopsWhenItsRayMeetsAWall) {
    Floor();
    auto* hero = Dasher(SkillEntry(514), Body::Avoidance, {0, 0, -8});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(10);
    EXPECT_FALSE(Active<Skill514>(*hero)->Dashing());
    EXPECT_LT(hero->GetTransform()->Position().z, -4.5f);
    EXPECT_EQ(hero->rvoController()->collidesWith, -1);  // all layers again after the exit
}

TEST_F(HeroDash, WalkerIntoTheCircleIsHitOnceAndFirstHitRuneRaisesOnlyTheFirst) {
    auto& hurts = Record<PersonAttackArgs>();
    auto* hero = Dasher(SkillEntry(514));
    HeroRuneLink::Publish(hero, 1071, {0.5f}, {});  // what the first-hit rune hands over
    auto* first = Monster({0, 0, 2});
    auto* second = Monster({0, 0, 5});
    auto* walker = Monster({6, 0, 6});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Step();
    // The walker starts 6 units to the side and is put ahead of the hero only after the first
    // frame, so targets gathered once at the start would miss it.
    walker->GetTransform()->SetPosition({0.5f, 0, hero->GetTransform()->Position().z + 2.3f});
    Steps(10);
    auto n = HitsBy(hurts);
    EXPECT_EQ(n[walker], 1);
    EXPECT_EQ(n[first], 1);
    EXPECT_EQ(n[second], 1);
    ASSERT_EQ(hurts.front().target(), first);
    float secondDamage = 0;
    // Keeps the damage of the second enemy's hit and passes over the others; it stays 0 if that
    // enemy was not hit.
    for (const auto& h : hurts)
        secondDamage = h.target() == second ? h.Damage() : secondDamage;
    // The published 0.5 is a share on top of the normal damage: 1 + 0.5 = 1.5 times what the
    // second enemy takes.
    EXPECT_NEAR(hurts.front().Damage() / secondDamage, 1.5f, 0.01f);
}

TEST_F(HeroDash, KillsAreToldOnceAtTheExitAndNoneWithoutKills) {
    auto& kills = Record<MessageParamKillCount>();
    auto* hero = Dasher(SkillEntry(514));
    for (float z : {2.0f, 4.0f, 6.0f})
        Monster({0, 0, z}, 1);
    ASSERT_TRUE(hero->TryUseSkill(0));
    // The kill message is held back while the dash runs; three kills give one message with a count
    // of 3.
    EXPECT_TRUE(kills.empty());
    Steps(10);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].count, 3);
    EXPECT_EQ(kills[0].Type, DamageType::Skill);

    roster.CurrentMonsters.clear();
    kills.clear();
    // At 30 this monster is far beyond the length of 9, so the second dash kills nobody.
    Monster({0, 0, 30});
    Active<Skill514>(*hero)->CurrentCd()->Reset();
    hero->GetTransform()->SetPosition({});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(10);
    EXPECT_TRUE(kills.empty());
}

TEST_F(HeroDash, TurnDuringTheCastDoesNotChangeTheDirection) {
    auto* hero = Dasher(SkillEntry(9514));
    ASSERT_TRUE(hero->TryUseSkill(0));
    // A quarter turn about y points the hero along +x. A direction read at the end of the cast
    // would carry it off in x instead of z.
    hero->GetTransform()->SetRotation(platform::Quaternion::Euler(0, 90, 0));
    Steps(20);  // the cast of 0.3 s, then the dash
    EXPECT_GE(hero->GetTransform()->Position().z, 9);
    EXPECT_NEAR(hero->GetTransform()->Position().x, 0, 0.01f);
}

TEST_F(HeroDash, EarlyExitEndsTheDashAndTheBeginEndsTheEffectItReplaces) {
    auto& hurts = Record<PersonAttackArgs>();
    auto* hero = Dasher(SkillEntry(514));
    ASSERT_TRUE(hero->TryUseSkill(0));
    ASSERT_EQ(shown.size(), 1u);
    // The cast has already begun by itself and shown one effect; this second begin has to end that
    // effect before it is lost behind the new one.
    Send(*hero, "AnimMsgSkilingBegine");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].ended);
    EXPECT_FALSE(shown[1].ended);
    Step();
    // One frame into a dash of about six, so the exit cuts it short.
    Send(*hero, "AnimMsgSkilExit");
    EXPECT_FALSE(Active<Skill514>(*hero)->Dashing());
    EXPECT_TRUE(shown[1].ended);
    // Placed 0.8 ahead only after the exit, where a dash or sweep still running would hit it.
    auto* walker = Monster({0, 0, hero->GetTransform()->Position().z + 0.8f});
    Steps(10);
    EXPECT_EQ(HitsBy(hurts)[walker], 0);
    EXPECT_EQ(hero->AutoMove()->InputVelocity(), Vector3::Zero());
}

}  // namespace
}  // namespace Orvex::Data::Test
