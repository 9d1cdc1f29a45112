// Hero skills 500 (fan strike) and 501 (double strike) with their runes 1000-1002 and 1005-1007:
// areas and looks, ratios replaced, the reach and the critical threshold of 501, the second strike,
// the burning ground and the shot, messages of other actors and short rune messages.
#include <gtest/gtest.h>

#include "HeroSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/hero/Skill1002.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

class HeroStrikeSkills : public HeroSkillFixture {
protected:
    // 500 with a fan of radius 3 and 90 degrees, 501 of reach 3; their runes and containers.
    void StrikeRows() {
        auto fan = HeroRow(500, 6, {1}, 0, 1, {3, 90});
        fan.set_isshaking(1);
        auto twice = HeroRow(501, 8, {1}, 0, 0, {}, 3);
        twice.set_isshaking(1);
        Rows({{500, fan},
              {501, twice},
              {1000, HeroRow(1000, 0, {2.5f})},
              {1001, HeroRow(1001, 0, {1}, 0, 1, {5, 360})},
              {1002, HeroRow(1002, 0, {0.5f, 2.5f})},
              {1005, HeroRow(1005, 0, {2.5f})},
              {1006, HeroRow(1006, 0, {0.8f}, 0, 3, {1, 6})},
              {1007, HeroRow(1007, 0, {0.5f})},
              {1300, Container(500, {1000})},
              {1301, Container(500, {1001})},
              {1302, Container(500, {1002})},
              {1305, Container(501, {1005})},
              {1306, Container(501, {1006})},
              {1307, Container(501, {1007})},
              {9500, HeroRow(500, 6, {2.5f}, 0, 1, {3, 90})},
              {9501, HeroRow(501, 8, {2.5f}, 0, 0, {}, 3)}});
    }
    void SetUp() override {
        HeroSkillFixture::SetUp();
        StrikeRows();
    }
    // A fresh battle of seed 7 with no fighters.
    void Fresh() {
        platform::Engine::Instance().Reset();
        roster.CurrentMonsters.clear();
        shown.clear();
        BattleServices::BeginBattle(7);
    }
    // Uses slot 0 of `hero` and plays its four moments.
    static void Strike(Person& hero) {
        ASSERT_TRUE(hero.TryUseSkill(0));
        Animate(hero);
    }
};

TEST_F(HeroStrikeSkills, FanStrikeHitsInItsOwnFanOrTheRunesAndTellsItsFanAtTheExit) {
    auto& shakes = Record<MessageParamCameraShake>();
    auto& said = Record<MessageParamSkillInterface>();
    auto* hero = Hero({SkillEntry(500)});
    auto* front = Monster({0, 0, 2});
    auto* behind = Monster({0, 0, -2});
    auto* far = Monster({0, 0, 4.5f});
    Strike(*hero);
    EXPECT_GT(Lost(*front), 0);
    EXPECT_EQ(Lost(*behind), 0);
    EXPECT_EQ(Lost(*far), 0);
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_500"});
    EXPECT_FLOAT_EQ(shown[0].duration, 3);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].target, nullptr);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].Id, 500u);
    EXPECT_EQ(said[0].param, (std::vector<float>{3, 90}));

    // Rune 1001: its fan (radius 5 all round) and only its look; the exit tells the new fan.
    Fresh();
    said.clear();
    hero = Hero({ContainerEntry(1301, {500, 1001})});
    front = Monster({0, 0, 2});
    behind = Monster({0.5f, 0, -2});
    far = Monster({0, 0, 4.5f});
    said.clear();
    Strike(*hero);
    EXPECT_GT(Lost(*front), 0);
    EXPECT_GT(Lost(*behind), 0);
    EXPECT_GT(Lost(*far), 0);
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_1000"});
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].param, (std::vector<float>{5, 360}));
}

TEST_F(HeroStrikeSkills, RatioRunesReplaceTheRatio) {
    struct Case {
        std::uint32_t plain;     // the skill alone, ratio 1
        std::uint32_t withRune;  // its container with the ratio rune (2.5)
        std::uint32_t rune;
        std::uint32_t same;  // the skill on a row of ratio 2.5
    };
    for (const Case c : {Case{500, 1300, 1000, 9500}, Case{501, 1305, 1005, 9501}}) {
        const auto lost = [&](std::shared_ptr<PersonSkillData> entry) {
            Fresh();
            auto* hero = Hero({std::move(entry)});
            auto* target = Monster({0, 0, 2}, 50000);
            hero->personAtk()->SetTargetPerson(target);
            Strike(*hero);
            return Lost(*target, 50000);
        };
        const float plain = lost(SkillEntry(c.plain));
        const float rune = lost(ContainerEntry(c.withRune, {c.plain, c.rune}));
        const float same = lost(SkillEntry(c.same));
        EXPECT_GT(plain, 0) << c.plain;
        EXPECT_FLOAT_EQ(rune, same) << c.plain;
        EXPECT_GT(rune, plain) << c.plain;
    }
}

TEST_F(HeroStrikeSkills, DoubleStrikeOnlyInReachSecondAfterAPauseUnlessKilledOrReset) {
    auto& shakes = Record<MessageParamCameraShake>();
    auto* hero = Hero({SkillEntry(501)});
    auto* target = Monster({0, 0, 2});
    auto* cd = hero->personSkill()->CurrentCd(0);

    // Two strikes, the second 0.4 s after the first.
    hero->personAtk()->SetTargetPerson(target);
    Strike(*hero);
    const float first = Lost(*target);
    EXPECT_GT(first, 0);
    Steps(11);  // 0.37 s
    EXPECT_FLOAT_EQ(Lost(*target), first);
    Steps(2);
    EXPECT_GT(Lost(*target), first);
    EXPECT_EQ(shakes.size(), 1u);

    // Out of reach: nothing dealt, no shake, the cool-down runs.
    cd->Reset();
    target->GetTransform()->SetPosition({0, 0, 10});
    const float before = target->HP();
    shakes.clear();
    Strike(*hero);
    Steps(15);
    EXPECT_FLOAT_EQ(target->HP(), before);
    EXPECT_TRUE(shakes.empty());
    EXPECT_GT(cd->CD.Value(), 0);

    // A reset between the strikes drops the second.
    cd->Reset();
    target->GetTransform()->SetPosition({0, 0, 2});
    Strike(*hero);
    const float afterFirst = target->HP();
    hero->personSkill()->SkillAt(0)->Reset();
    Steps(20);
    EXPECT_FLOAT_EQ(target->HP(), afterFirst);

    // A first strike that kills leaves no second for a target back on its feet.
    cd->Reset();
    auto* weak = Monster({0, 0, 1}, 1);
    hero->personAtk()->SetTargetPerson(weak);
    Strike(*hero);
    ASSERT_TRUE(weak->isDie());
    weak->SetIsDie(false);
    weak->SetHP(1);
    Steps(20);
    EXPECT_FLOAT_EQ(weak->HP(), 1);

    // Without a target: the log line, no damage.
    cd->Reset();
    hero->personAtk()->SetTargetPerson(nullptr);
    Strike(*hero);
}

TEST_F(HeroStrikeSkills, CriticalOnlyStrictlyBelowTheRunesShare) {
    auto& criticals = Record<MessageParamSkillCritical>();
    struct Case {
        float hpShare;
        bool critical;
    };
    for (const Case c : {Case{0.5f, false}, Case{0.49f, true}, Case{0.9f, false}}) {
        Fresh();
        criticals.clear();
        auto* hero = Hero({ContainerEntry(1307, {501, 1007})});
        auto* target = Monster({0, 0, 2}, 100000);
        target->SetHP(c.hpShare * 100000);
        hero->personAtk()->SetTargetPerson(target);
        Strike(*hero);
        EXPECT_EQ(!criticals.empty(), c.critical) << c.hpShare;
        EXPECT_FALSE(hero->PersonAttr()->AllwaysCritcal);
    }
}

TEST_F(HeroStrikeSkills, RuneMessagesOfOtherActorsAndShortOnesChangeNothing) {
    auto* hero = Hero({SkillEntry(501)});
    auto* other = Hero({}, "Other");
    auto* target = Monster({0, 0, 2}, 100000);
    target->SetHP(10000);
    auto& criticals = Record<MessageParamSkillCritical>();
    auto& bus = platform::rx::MessageBroker::Default();
    bus.Publish(MessageParamSkillInterface{other, 1007, {1}, {}});
    bus.Publish(MessageParamSkillInterface{hero, 1007, {}, {}});
    EXPECT_TRUE(
        EndsWith(errors.back(), "skill 501: message from skill 1007 ignored: 0 values, 1 needed"));
    hero->personAtk()->SetTargetPerson(target);
    Strike(*hero);
    EXPECT_TRUE(criticals.empty());
}

TEST_F(HeroStrikeSkills, BurningGroundStaysWhereTheStrikeEndedAndHitsOnceASecond) {
    auto* hero = Hero({ContainerEntry(1302, {500, 1002})});
    auto* inFan = Monster({0, 0, 2});
    auto* late = Monster({0, 0, 10});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Send(*hero, "AnimMsgSkilingBegine");
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_1001"});
    EXPECT_FLOAT_EQ(shown[0].duration, 0);
    Send(*hero, "AnimMsgEnableSkillDamage");
    const float struck = Lost(*inFan);
    ASSERT_GT(struck, 0);
    Send(*hero, "AnimMsgSkilExit");
    // The ground's first hit comes with the exit; the hero turns away, the ground does not.
    const float afterFirst = Lost(*inFan);
    EXPECT_GT(afterFirst, struck);
    hero->GetTransform()->SetRotation(platform::Quaternion::Euler(0, 180, 0));
    hero->GetTransform()->SetPosition({0, 0, -5});
    ASSERT_NE(platform::GameObject::FindInScenes("tempCenter"), nullptr);
    // An enemy that walks in after the first hit takes only the second.
    late->GetTransform()->SetPosition({0.5f, 0, 1.5f});
    Steps(29);
    EXPECT_FLOAT_EQ(Lost(*inFan), afterFirst);
    EXPECT_EQ(Lost(*late), 0);
    Steps(2);
    EXPECT_GT(Lost(*inFan), afterFirst);
    EXPECT_GT(Lost(*late), 0);
    // 2.5 reads as two hits; the ground goes at 2 s.
    const float afterSecond = Lost(*inFan);
    auto* rune = hero->GetGameObject()->GetComponent<Skill1002>();
    ASSERT_NE(rune, nullptr);
    Steps(28);
    EXPECT_EQ(rune->RunningGrounds(), 1u);
    EXPECT_FALSE(shown[0].ended);
    Steps(3);
    EXPECT_EQ(rune->RunningGrounds(), 0u);
    EXPECT_TRUE(shown[0].ended);
    Steps(40);
    EXPECT_FLOAT_EQ(Lost(*inFan), afterSecond);
    EXPECT_EQ(platform::GameObject::FindInScenes("tempCenter"), nullptr);

    // Two strikes in quick succession each keep their look until their own ground ends.
    hero->GetTransform()->SetPosition({0, 0, 0});
    for (int strike = 0; strike < 2; ++strike) {
        hero->personSkill()->CurrentCd(0)->Reset();
        Strike(*hero);
        Steps(15);
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(rune->RunningGrounds(), 2u);
    Steps(35);  // the first of them ends at 2 s
    EXPECT_EQ(rune->RunningGrounds(), 1u);
    EXPECT_TRUE(shown[1].ended);
    EXPECT_FALSE(shown[2].ended);

    // A reset ends a running ground with its objects and its look.
    hero->personSkill()->SkillAt(0)->Reset();
    EXPECT_EQ(rune->RunningGrounds(), 0u);
    EXPECT_TRUE(shown[2].ended);
    Step();
    EXPECT_EQ(platform::GameObject::FindInScenes("tempCenter"), nullptr);
}

TEST_F(HeroStrikeSkills, ShotHitsTheEnemiesOfItsMomentOnceAndFliesItsDistance) {
    auto* hero = Hero({ContainerEntry(1306, {501, 1006})});
    auto* target = Monster({0, 0, 1});
    auto* onPath = Monster({0, 0, 3});
    hero->personAtk()->SetTargetPerson(target);
    Strike(*hero);
    const auto* shot = Last("Client/Characters/skilleffect_1006");
    ASSERT_NE(shot, nullptr);
    auto* newcomer = Monster({0, 0, 4.5f});
    Steps(40);  // 1.33 s: 4 units flown
    EXPECT_GT(Lost(*onPath), 0);
    EXPECT_EQ(Lost(*newcomer), 0);
    const float once = Lost(*onPath);
    EXPECT_FALSE(shot->ended);
    Steps(25);  // 6 units in 2 s
    EXPECT_TRUE(shot->ended);
    EXPECT_FLOAT_EQ(Lost(*onPath), once);
    EXPECT_EQ(Lost(*newcomer), 0);
}

}  // namespace
}  // namespace Orvex::Data::Test
