// Skills 5004 (death-save shield) and 5007 (damage aura), each under its three ids: the save that
// leaves 1 HP and a shield of the owner's maximum HP share, the shield soaking and breaking, the
// spent save and its return after the monsters are cleared, the first save's end clearing a later
// shield; the aura's reach by body radius on the ground plane, once a second, through defence.
#include <gtest/gtest.h>

#include "HeroSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/skills/common/Skill5004.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

class DeathSaveAndAura : public HeroSkillFixture {
protected:
    void SetUp() override {
        HeroSkillFixture::SetUp();
        std::vector<std::pair<std::uint32_t, Config::OneSkill>> rows;
        for (std::uint32_t id : {5004u, 5005u, 5006u})
            rows.push_back({id, HeroRow(5004, 0, {0.2f})});
        for (std::uint32_t id : {5007u, 5008u, 5009u})
            rows.push_back({id, HeroRow(5007, 0, {40.7f}, 0, 2, {3})});
        Rows(rows);
        attacker = Fighter("Attacker", {{105, 1000}, {100, 100}});
    }
    Skill5004* Saver(Person& p) { return dynamic_cast<Skill5004*>(p.personSkill()->SkillAt(0)); }
    static void SecondsOf(float seconds) {
        const float end = platform::Time::time() + seconds;
        while (platform::Time::time() < end - 1e-4f)
            Step();
    }

    Person* attacker = nullptr;
};

TEST_F(DeathSaveAndAura, SaveLeavesOneHpAndAShieldThatSoaksThenBreaksAndTheSpentSaveLetsDie) {
    for (std::uint32_t id : {5004u, 5005u, 5006u}) {
        SCOPED_TRACE(id);
        shown.clear();
        auto* owner = Hero({SkillEntry(id)}, "Owner" + std::to_string(id));
        auto* save = Saver(*owner);
        ASSERT_NE(save, nullptr);
        owner->SetHP(300);
        owner->TakeRealHurt(500, attacker);
        EXPECT_FLOAT_EQ(owner->HP(), 1);
        EXPECT_FLOAT_EQ(save->DefendHp(), 200);
        const auto look = [&] { return Last("Client/Characters/skilleffect_5004"); };
        ASSERT_NE(look(), nullptr);
        owner->TakeRealHurt(150, attacker);
        EXPECT_FLOAT_EQ(owner->HP(), 1);
        EXPECT_FLOAT_EQ(save->DefendHp(), 50);
        EXPECT_FALSE(look()->ended);
        owner->TakeRealHurt(80, attacker);
        EXPECT_TRUE(look()->ended);
        EXPECT_TRUE(owner->isDie());
        EXPECT_FALSE(save->IsUsed());  // ready again should the owner come back
    }
}

TEST_F(DeathSaveAndAura, ClearedMonstersReadyTheSaveAndTheFirstSavesEndClearsTheSecondShield) {
    auto* owner = Hero({SkillEntry(5004)});
    auto* save = Saver(*owner);
    owner->TakeRealHurt(2000, attacker);
    ASSERT_FLOAT_EQ(owner->HP(), 1);
    SecondsOf(5);
    platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    owner->SetHP(40);
    owner->TakeRealHurt(250, attacker);  // 200 break the first shield, 50 would kill
    EXPECT_FLOAT_EQ(owner->HP(), 1);
    EXPECT_FLOAT_EQ(save->DefendHp(), 200);
    SecondsOf(9.9f);
    EXPECT_FLOAT_EQ(save->DefendHp(), 200);
    SecondsOf(0.2f);  // 15 s after the first save
    EXPECT_FLOAT_EQ(save->DefendHp(), 0);
    EXPECT_TRUE(Last("Client/Characters/skilleffect_5004")->ended);
    owner->TakeRealHurt(10, attacker);
    EXPECT_TRUE(owner->isDie());
}

TEST_F(DeathSaveAndAura, AuraHitsBodiesWithinReachOnTheGroundOnceASecondThroughDefence) {
    for (std::uint32_t id : {5007u, 5008u, 5009u}) {
        SCOPED_TRACE(id);
        roster.CurrentMonsters.clear();
        auto* owner = Hero({SkillEntry(id)}, "Aura" + std::to_string(id));
        auto* wide = Monster({3.5f, 10, 0});
        wide->PhysicsRadius = 0.6f;
        wide->PersonAttr()->AddBuffValue(101, 100000);  // defence
        auto* narrow = Monster({0, 0, 3.5f});
        narrow->PhysicsRadius = 0.4f;
        SecondsOf(0.95f);
        EXPECT_FLOAT_EQ(Lost(*wide), 0);
        SecondsOf(1.1f);
        EXPECT_FLOAT_EQ(Lost(*wide), 80);
        EXPECT_FLOAT_EQ(Lost(*narrow), 0);
        EXPECT_EQ(Last("Client/Characters/skilleffect_5007_hit")->duration, 0.9f);
        platform::GameObject::Destroy(owner->GetGameObject());
        Step();
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
