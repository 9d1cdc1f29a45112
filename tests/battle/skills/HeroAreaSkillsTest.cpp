// Hero skills 502 (circle blast) and 503 (moving aura) with their runes 1010-1012 and 1015-1017:
// the timed hits, fall-off, extra charges and stuns of 502; the aura's six hits while the hero walks
// and attacks, its one exit and kill count, the wider aura, the four shots and the pull.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/hero/Skill1017.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Casts the circle blast and the moving aura in simulated time and checks what enemies, recorded
// messages and shown looks say afterwards. SetUp fills the rows; a test then creates a hero with a
// plain or a container entry, places monsters around the origin, uses slot 0 and advances frames
// of 1/30 s. Frame counts are chosen to land just before or after a moment, so they hold for that
// frame length alone. A repeated cast resets the cool-down first, except where the rune's second
// charge is the point.
class HeroAreaSkills : public HeroSkillFixture {
protected:
    void SetUp() override {
        HeroSkillFixture::SetUp();
        // The last list holds the reach: 2.5 for the blast and 3 for the aura, against 4.5 and 4
        // in the rows of 1015 and 1017. The monsters' distances in the tests are picked around
        // these numbers.
        auto blast = HeroRow(502, 12, {1}, 0, 2, {2.5f});
        blast.set_isshaking(1);
        auto aura = HeroRow(503, 15, {0.2f}, 0, 2, {3});
        aura.set_isshaking(1);
        auto stun = HeroRow(1012, 0, {2.2f, 1.5f});
        stun.add_statusonenemy(101);
        // Stored under the key 9012 but with the row id 1012, so the same rune can be had with a
        // stun time of 0. Containers name the key, which is why 9312 lists 9012.
        auto noStun = HeroRow(1012, 0, {2.2f, 0});
        noStun.add_statusonenemy(101);
        Rows({{502, blast},
              {503, aura},
              {1010, HeroRow(1010, 0, {3})},
              {1011, HeroRow(1011, 0, {1.7f})},
              {1012, stun},
              {9012, noStun},
              {1015, HeroRow(1015, 0, {1}, 0, 2, {4.5f})},
              {1016, HeroRow(1016, 0, {0.6f, 1, 6})},
              {1017, HeroRow(1017, 0, {1}, 0, 2, {4})},
              {1310, Container(502, {1010})},
              {1311, Container(502, {1011})},
              {1312, Container(502, {1012})},
              {9312, Container(502, {9012})},
              {1315, Container(503, {1015})},
              {1316, Container(503, {1016})},
              {1317, Container(503, {1017})}});
    }
    // A hero that walks and attacks: a mover (no path search) beside the attack driver.
    Person* WalkingHero(const std::vector<std::shared_ptr<PersonSkillData>>& entries) {
        auto* hero = Hero(entries);
        Mover(*hero);
        return hero;
    }
    // The pull test puts it on monsters too, because the pull is read back from the mover's input
    // velocity.
    static AutoMoveHero* Mover(Person& person) {
        auto* mover = person.GetGameObject()->AddComponent<AutoMoveHero>();
        mover->canSearch = false;
        return mover;
    }
};

TEST_F(HeroAreaSkills, BlastHitsOnceAtHalfASecondAndShakesEvenWithoutTargets) {
    auto& shakes = Record<MessageParamCameraShake>();
    auto* hero = Hero({SkillEntry(502)});
    auto* inside = Monster({0, 0, 2});
    auto* outside = Monster({0, 0, 6});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(14);  // 0.47 s
    EXPECT_EQ(Lost(*inside), 0);
    // 14 frames are 0.47 s and 16 are 0.53 s, so the hit has to fall between the two checks. The
    // 30 frames that follow would show a second hit.
    Steps(2);
    const float hit = Lost(*inside);
    EXPECT_GT(hit, 0);
    EXPECT_EQ(Lost(*outside), 0);
    Steps(30);
    EXPECT_FLOAT_EQ(Lost(*inside), hit);
    EXPECT_FALSE(hero->isInSkill);
    EXPECT_EQ(shakes.size(), 1u);
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_502"});

    hero->personSkill()->CurrentCd(0)->Reset();
    // At 6 the monster is outside the radius of 2.5, so the second shake comes from a blast that
    // catches nobody.
    inside->GetTransform()->SetPosition({0, 0, 6});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(20);
    EXPECT_EQ(shakes.size(), 2u);
}

TEST_F(HeroAreaSkills, FallOffRuneGivesItsRatioAtTheHeroAndTheOwnAtTheRim) {
    auto& shakes = Record<MessageParamCameraShake>();
    auto* hero = Hero({ContainerEntry(1310, {502, 1010})});
    // 100000 HP keeps the monsters alive through the raised hit, so the HP lost is the full damage
    // and the quotient is exact: ratio 3 at distance 0 against the blast's own 1 at 2.5.
    auto* centre = Monster({0, 0, 0}, 100000);
    auto* rim = Monster({2.5f, 0, 0}, 100000);
    auto* beyond = Monster({0, 0, 3}, 100000);
    // The centre lies at 3, outside the radius, but a body of radius 1 reaches in to 2, so the
    // monster is caught. Its damage is below that at the rim: the fall-off goes on past the radius
    // instead of stopping at the blast's own ratio.
    beyond->PhysicsRadius = 1;
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(20);
    EXPECT_NEAR(Lost(*centre, 100000) / Lost(*rim, 100000), 3, 0.01);
    EXPECT_GT(Lost(*beyond, 100000), 0);
    EXPECT_LT(Lost(*beyond, 100000), Lost(*rim, 100000));
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_1010"});
    EXPECT_EQ(shakes.size(), 1u);

    // Nobody inside: no shake.
    hero->personSkill()->CurrentCd(0)->Reset();
    // Unlike the plain blast, which shakes on empty ground, the blast with this rune needs a
    // target for its shake, so the count stays at 1.
    roster.CurrentMonsters.clear();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(20);
    EXPECT_EQ(shakes.size(), 1u);
}

TEST_F(HeroAreaSkills, ChargeRuneAddsItsWholeChargesAtOnce) {
    auto* hero = Hero({ContainerEntry(1311, {502, 1011})});
    auto cd = hero->personSkill()->CurrentCd(0);
    // The rune's 1.7 is cut to 1 and added to the one charge a skill has anyway: 1 + 1 = 2.
    // Rounding would give 3. The current count is 2 as well, so the extra charge needs no waiting.
    EXPECT_EQ(cd->MaxSaveCount, 2);
    EXPECT_EQ(cd->CurrentSaveCount.Value(), 2);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(20);
    // No reset here: 0.67 s after the first use the cool-down of 12 is still running, so this use
    // can come from the saved charge alone.
    EXPECT_TRUE(hero->TryUseSkill(0));
}

TEST_F(HeroAreaSkills, StunRuneStunsWhoCanBeControlledForTheShortenedTime) {
    auto* hero = Hero({ContainerEntry(1312, {502, 1012})});
    auto* plain = Monster({0, 0, 1});
    auto* firm = Monster({1, 0, 0});
    firm->PersonAttr()->AntiControlLevel = 5;
    auto* slow = Monster({-1, 0, 0});
    slow->PersonAttr()->ControlReduceRation = 0.5f;
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(20);
    EXPECT_GT(Lost(*firm), 0);
    // Three monsters are hit but two are stunned. The requests come in the order the monsters were
    // created with the firm one left out, so index 1 is the slow one, whose reduction of 0.5 turns
    // 1.5 s into 0.75 s.
    ASSERT_EQ(statusRequests.size(), 2u);
    EXPECT_EQ(statusRequests[0].person, plain);
    EXPECT_EQ(statusRequests[0].id, 101u);
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[0].param.at(0)), 1.5f);
    EXPECT_EQ(statusRequests[1].person, slow);
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[1].param.at(0)), 0.75f);

    // Ids carried as floats are truncated; one no id can be is no status.
    auto& bus = platform::rx::MessageBroker::Default();
    // 101.9 becomes 101, while -3 and NaN become 0. C++ leaves the direct conversion of such
    // values to an unsigned integer undefined, so they have to be sorted out before the cast.
    for (const auto& [carried, id] : {std::pair{101.9f, 101u}, {-3.0f, 0u}, {NAN, 0u}}) {
        statusRequests.clear();
        // Takes the place of the rune's own message: the same id and hero with new values, which
        // the next blast then uses.
        bus.Publish(MessageParamSkillInterface{hero, 1012, {2.2f, 1.5f, carried}, {}});
        hero->personSkill()->CurrentCd(0)->Reset();
        ASSERT_TRUE(hero->TryUseSkill(0));
        Steps(20);
        ASSERT_EQ(statusRequests.size(), 2u) << carried;
        EXPECT_EQ(statusRequests[0].id, id) << carried;
    }

    // A stun time of 0: the rune's ratio, no stun.
    statusRequests.clear();
    auto* calm = Hero({ContainerEntry(9312, {502, 9012})}, "Calm");
    // The monsters of the first part are still there and already hurt, so the loss is measured
    // from this moment and not from full HP.
    const float before = plain->HP();
    ASSERT_TRUE(calm->TryUseSkill(0));
    Steps(20);
    EXPECT_LT(plain->HP(), before);
    EXPECT_TRUE(statusRequests.empty());
}

TEST_F(HeroAreaSkills, AuraHitsSixTimesWhileTheHeroWalksAndCountsItsKillsOnce) {
    auto& kills = Record<MessageParamKillCount>();
    auto& said = Record<MessageParamSkillInterface>();
    Audio({"skill503"});
    auto* hero = WalkingHero({SkillEntry(503)});
    hero->PlaySoundEnable = true;
    // The target outlives the six hits, so its HP can show every one of them. The three with 1 HP
    // die and give the kill count.
    auto* target = Monster({0, 0, 2}, 100000);
    std::vector<Person*> weak{Monster({1, 0, 0}, 1), Monster({-1, 0, 0}, 1),
                              Monster({0, 0, -1}, 1)};
    ASSERT_TRUE(hero->TryUseSkill(0));
    // Movement is off right after the use and back by the fourth frame, when the normal attack has
    // started too. From there the aura runs beside both.
    EXPECT_FALSE(hero->AutoMove()->MoveEnabled());
    std::vector<float> hits;
    float hp = target->HP();
    const float start = platform::Time::time();
    // 120 frames are 4 s, beyond the exit at 3.1 s, so a seventh hit would be seen. HP is compared
    // once a frame, which is fine enough for hits 0.5 s apart.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        if (target->HP() < hp)
            hits.push_back(platform::Time::time() - start);
        hp = target->HP();
        if (frame == 3) {
            EXPECT_TRUE(hero->AutoMove()->MoveEnabled());
            EXPECT_TRUE(hero->personAtk()->IsStartAttack());
        }
    }
    // The loop sounds from the use to the exit.
    const auto& audio = platform::AudioPlayLog::Entries();
    ASSERT_GE(audio.size(), 2u);
    EXPECT_EQ(audio[0].Clip, "skill503");
    EXPECT_TRUE(audio[0].Loop);
    EXPECT_EQ(audio[1].Event, platform::AudioEvent::Stop);
    EXPECT_NEAR(static_cast<float>(audio[1].Frame - audio[0].Frame) / 30, 3.1f, 0.05f);
    ASSERT_EQ(hits.size(), 6u);
    // Hits are due at 0.5, 1.0 and so on to 3.0 s. The tolerance of 0.04 is a little more than one
    // frame, and the last hit still comes before the exit.
    for (std::size_t i = 0; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i], 0.5f * static_cast<float>(i + 1), 0.04f);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].count, 3);
    EXPECT_EQ(kills[0].Type, DamageType::Skill);
    // The exit tells of itself with the skill's id and no values, once for each use.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].Id, 503u);
    EXPECT_TRUE(said[0].param.empty());
    EXPECT_TRUE(shown[0].ended);

    // A later exit of the same use does nothing; a use killing nobody reports no kills.
    Send(*hero, "AnimMsgSkilExit");
    EXPECT_EQ(said.size(), 1u);
    hero->personSkill()->CurrentCd(0)->Reset();
    ASSERT_TRUE(hero->TryUseSkill(0));
    // 100 frames are 3.33 s, enough for the exit. The three weak monsters died in the first use,
    // so the kill record keeps its single entry.
    Steps(100);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(said.size(), 2u);
}

TEST_F(HeroAreaSkills, WiderAuraRuneReachesFurtherWithItsLookUntilTheExit) {
    auto* hero = WalkingHero({ContainerEntry(1315, {503, 1015})});
    // Beyond the aura's own 3 but within the rune's 4.5, so losing HP proves the wider reach. 20
    // frames cover the first hit at 0.5 s.
    auto* far = Monster({0, 0, 4});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(20);
    EXPECT_GT(Lost(*far), 0);
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_1015"});
    EXPECT_FALSE(shown[0].ended);
    Steps(80);
    EXPECT_TRUE(shown[0].ended);
}

TEST_F(HeroAreaSkills, ShotRuneFiresAlongTheFourDiagonalsAtEveryExit) {
    auto* hero = WalkingHero({ContainerEntry(1316, {503, 1016})});
    hero->GetTransform()->SetRotation(platform::Quaternion::Euler(0, 30, 0));
    auto* diagonal = Monster({2, 0, 2});
    // Reads the yaw of every shot shown so far and skips the aura's own look. The list is not
    // cleared between uses, so the expected list grows by four with each use.
    const auto yaws = [&] {
        std::vector<int> out;
        for (const auto& s : shown) {
            if (s.name == "Client/Characters/skilleffect_1016")
                out.push_back(
                    static_cast<int>(std::lround(s.object->GetTransform()->EulerAngles().y)));
        }
        return out;
    };
    for (int use = 1; use <= 2; ++use) {
        hero->personSkill()->CurrentCd(0)->Reset();
        // Set again before each use, so the expected yaws hold whichever way the hero faced after
        // the last one. The diagonals 45, 135, 225 and 315 turned by 30 give 75, 165, 255 and 345.
        hero->GetTransform()->SetRotation(platform::Quaternion::Euler(0, 30, 0));
        ASSERT_TRUE(hero->TryUseSkill(0));
        // 95 frames are 3.17 s, just past the exit that fires the shots.
        Steps(95);
        std::vector<int> expected;
        for (int u = 0; u < use; ++u)
            expected.insert(expected.end(), {75, 165, 255, 345});
        EXPECT_EQ(yaws(), expected) << use;
    }
    EXPECT_GT(Lost(*diagonal), 0);
}

TEST_F(HeroAreaSkills, PullRuneDrawsInWhoIsInsideEveryFrameUntilTheExit) {
    auto* hero = WalkingHero({ContainerEntry(1317, {503, 1017})});
    auto* rim = Monster({0, 0, 4});
    auto* away = Monster({0, 0, 9});
    Mover(*rim);
    Mover(*away);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(3);
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_1017"});
    const auto v = [](Person* p) { return p->AutoMove()->InputVelocity(); };
    // The pull has a fixed speed of 3 towards the hero: the monster at 4 and the later one at 3
    // both get -3 along their axis. It works from the first frames, well before the aura's first
    // hit.
    EXPECT_NEAR(v(rim).z, -3, 1e-4);
    EXPECT_NEAR(v(rim).x, 0, 1e-4);
    EXPECT_EQ(v(away), Vector3::Zero());
    EXPECT_LT(rim->GetTransform()->Position().z, 4);
    // Enters during the use and is drawn within two frames, so those inside are looked up anew and
    // not fixed at the cast.
    auto* newcomer = Monster({3, 0, 0});
    Mover(*newcomer);
    Steps(2);
    EXPECT_NEAR(v(newcomer).x, -3, 1e-4);
    Steps(90);  // past the exit at 3.1 s
    EXPECT_EQ(v(rim), Vector3::Zero());
    EXPECT_EQ(v(newcomer), Vector3::Zero());
    EXPECT_TRUE(shown[0].ended);

    // Anything but a bool is logged and ignored.
    auto* rune = hero->GetGameObject()->GetComponent<Skill1017>();
    ASSERT_NE(rune, nullptr);
    // std::any does not convert: an int of 1 is no bool, even though it would count as true. The
    // rune keeps the exited state it had.
    rune->ParentCallBack(std::any{1});
    EXPECT_TRUE(EndsWith(errors.back(), "skill 1017: callback argument ignored: not a bool"));
    EXPECT_TRUE(rune->isExit);
}

}  // namespace
}  // namespace Orvex::Data::Test
