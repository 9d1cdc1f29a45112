// Level suppression on the main battle's floor boss and hero, and the duel's battle speed.
#include <cmath>

#include "StartFixture.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/team/Player.h"
#include "data/core/SystemLimitManager.h"
#include "data/modes/ModeLimitSources.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/ClientTime.h"
#include "platform/engine/Time.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::Test {
namespace {

// Tests two sets of rules on a running battle: the bonus the weaker side gets from the gap between
// the player's and the recommended value, and the speed steps of a duel. SetUp starts an Ulmarch
// battle with a controlled hero; the tests then call the manager directly and read back buffs,
// reactive values and the stored speed index. Buffs are compared with a baseline read beforehand,
// so what an actor already carries does not count. The manager, the hero, the local store and the
// engine's time scale keep their state between the steps of a test, so the order of calls matters.
class BattleRulesTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Config::InstallProgressionSources();
        // Sources, table and level are in place before Start, so the battle begins with them. The
        // assertion after Start ends the test early if there is no hero to read buffs from.
        Config::ModeLimitSources::Install();
        tables.LoadSample<Config::GuideEntryConfigTable>();
        UserData::Instance().Level()->SetValue(2);  // past floor 1's pre-boss guide
        Start(GameMode::Ulmarch);
        ASSERT_NE(manager->ControllPlayer(), nullptr);
    }

    // The floor boss on the field.
    Data::Monster* SpawnBoss() {
        // With 11 kills on the counter FightWithBoss is expected to accept. A failed EXPECT does
        // not stop the helper, so callers still check the returned pointer for null.
        monsters->KillMonsterCount.SetValue(11);
        EXPECT_TRUE(manager->FightWithBoss());
        return monsters->Boss();
    }
    // In the case table below, id 120 follows the hurt reduction, 101 the attack and 119 the
    // dodge.
    static float Buff(Person* person, std::uint32_t id) {
        return person->PersonAttr()->BuffValue(id);
    }
    Person* Hero() const { return manager->ControllPlayer()->person(); }

    ModelTest::PersistentFolder folder{"battle_rules"};
};

TEST_F(BattleRulesTest, TheWeakerSideIsStrengthenedByHowFarItIsBehind) {
    Data::Monster* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    Person* bossPerson = boss->person();
    const float boss120 = Buff(bossPerson, 120), boss101 = Buff(bossPerson, 101),
                boss119 = Buff(bossPerson, 119), hero101 = Buff(Hero(), 101),
                hero120 = Buff(Hero(), 120);
    // The shown value is a signed percentage: positive while the monsters are strengthened,
    // negative while the hero is. The other fields are fractions, so 5 shown goes with 0.05.
    struct Case {
        std::uint32_t player, recommended;
        float shown, hurtReduce, attack, dodge, heroAttack;
    };
    // For 110000 against 100000 the gap of 10000 over 200 gives 50, shown as -50 and added to the
    // hero's attack as 0.5. The two rows at 2000000 have different divisors, so the divisor does
    // not follow from the recommendation alone: 2000 / 2000 and 4000 / 4000 both come to 1.
    const Case cases[] = {
        {99000, 100000, 5, 0.05f, 0.05f, 0, 0},     // 1000 / 200
        {80000, 100000, 90, 0.9f, 0.9f, 0.1f, 0},   // 100 lowered to 90, dodge from 0.3 on
        {110000, 100000, -50, 0, 0, 0, 0.5f},       // the hero's bonus has no cap
        {100000, 100000, 0, 0, 0, 0, 0},            // equal: the hero's branch with 0
        {1998000, 2000000, 1, 0.01f, 0.01f, 0, 0},  // divisor 2000
        {2004000, 2000000, -1, 0, 0, 0, 0.01f},     // divisor 4000
        {5000, 0, 0, 0, 0, 0, 0},                   // no recommendation: no bonus
    };
    // Nothing is reset between cases, so each one also checks that the previous bonus is taken
    // back: after 80000 the boss has 0.9, and the 110000 row needs it at its baseline again.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + " vs " + std::to_string(c.recommended));
        manager->CheckLevelSuppress(c.player, c.recommended);
        EXPECT_NEAR(manager->ReactiveMonsterBuffAdd.Value(), c.shown, 1e-3f);
        EXPECT_NEAR(manager->_monsterHurtReduce, c.hurtReduce, 1e-5f);
        EXPECT_NEAR(manager->_monsterAttAdd, c.attack, 1e-5f);
        EXPECT_NEAR(Buff(bossPerson, 120) - boss120, c.hurtReduce, 1e-5f);
        EXPECT_NEAR(Buff(bossPerson, 101) - boss101, c.attack, 1e-5f);
        EXPECT_NEAR(Buff(bossPerson, 119) - boss119, c.dodge, 1e-5f);
        EXPECT_NEAR(Buff(Hero(), 101) - hero101, c.heroAttack, 1e-5f);
        EXPECT_NEAR(Buff(Hero(), 120), hero120, 1e-6f);  // the hero never gets a reduction
        // A recommendation of 0 must not leave an infinity or a NaN in the attack buff.
        EXPECT_TRUE(std::isfinite(Buff(Hero(), 101)));
    }

    // At the offline floor limit a stronger player's bonus is neither recomputed nor removed, and
    // the monsters lose theirs.
    manager->CheckLevelSuppress(110000, 100000);
    // The floor is changed after the hero has received 0.5, so the next call meets a bonus already
    // in force.
    manager->_currentFloor =
        static_cast<std::int32_t>(Config::SystemLimitManager::GetMaxOfflineFloor());
    ASSERT_GT(manager->_currentFloor, 0);
    // Recomputed, 30000 / 200 would give 1.5; the hero must still have 0.5.
    manager->CheckLevelSuppress(130000, 100000);
    EXPECT_NEAR(Buff(Hero(), 101) - hero101, 0.5f, 1e-5f);
    // A weaker player does clear the hero's bonus at this floor, and the next call for a stronger
    // one does not bring it back.
    manager->CheckLevelSuppress(99000, 100000);
    EXPECT_NEAR(Buff(Hero(), 101), hero101, 1e-5f);
    manager->CheckLevelSuppress(130000, 100000);
    EXPECT_NEAR(Buff(bossPerson, 120), boss120, 1e-5f);
    EXPECT_EQ(manager->ReactiveMonsterBuffAdd.Value(), 0.0f);
    EXPECT_NEAR(Buff(Hero(), 101), hero101, 1e-5f);
}

TEST_F(BattleRulesTest, ABossSpawnedLaterGetsTheBonusInForceAndADuelOpponentAttackOnly) {
    manager->CheckLevelSuppress(80000, 100000);  // no boss yet: only the numbers
    EXPECT_EQ(manager->ReactiveMonsterBuffAdd.Value(), 90.0f);
    Data::Monster* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    // Read after the boss has spawned, so the 0.9 measured below comes from OnSpawnNewMonster and
    // not from the spawn itself.
    const float before = Buff(boss->person(), 120);
    manager->OnSpawnNewMonster();
    EXPECT_NEAR(Buff(boss->person(), 120) - before, 0.9f, 1e-5f);
    manager->OnSpawnNewMonster();  // replaced, not doubled
    EXPECT_NEAR(Buff(boss->person(), 120) - before, 0.9f, 1e-5f);

    manager->_currentMode(GameMode::FightWithPlayer);
    // The hero stands in as its own opponent, so the buffs given to the opponent can be read from
    // Hero().
    manager->VSPlayer = manager->ControllPlayer();
    const float hurt = Buff(Hero(), 120), attack = Buff(Hero(), 101);
    // The arguments are hurt reduction, attack and dodge. Of the first two only the attack of 0.2
    // may arrive in a duel.
    manager->AddToMonster(0.5f, 0.2f, 0.1f);
    EXPECT_NEAR(Buff(Hero(), 120), hurt, 1e-6f);
    EXPECT_NEAR(Buff(Hero(), 101) - attack, 0.2f, 1e-5f);
    manager->RemoveFromMonster();
    EXPECT_NEAR(Buff(Hero(), 101), attack, 1e-5f);
    manager->VSPlayer = nullptr;
}

TEST_F(BattleRulesTest, TheSpeedButtonStepsThroughWhatThePlayerMayUseInADuelOnly) {
    auto& user = UserData::Instance();
    const auto speedUp = static_cast<std::int64_t>(Config::SystemUnlockType::SpeedUp);
    struct Case {
        const char* name;
        bool flag, card;
        std::vector<std::int32_t> presses;
    };
    // Each list holds the speed expected after each press: with the card 1 goes to 2, then 5, then
    // back to 1; with the flag alone it changes between 1 and 2.
    const Case cases[] = {
        {"neither", false, false, {1, 1}},
        {"flag", true, false, {2, 1, 2}},
        {"card", false, true, {2, 5, 1}},
    };
    manager->_currentMode(GameMode::FightWithPlayer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.SystemUnlock()->SetValue(c.flag ? speedUp : 0);
        // A cut-off three days ahead means a card in force, the minimum date none.
        user.SetSeasonCardCutOff(c.card ? Flint::ClientTime::Now() + platform::TimeSpan::FromDays(3)
                                        : platform::DateTime::MinValue());
        // The store goes back to index 0 and is read in again, so each case starts from speed 1
        // and not from where the last one ended.
        LocalData::Instance().SetTimeScale(0);
        manager->InitTimeScaleForVsMode();
        for (std::int32_t speed : c.presses) {
            manager->AddTimeScale();
            EXPECT_EQ(manager->CurrentTimeScale.Value(), speed);
            EXPECT_EQ(platform::Time::timeScale(), static_cast<float>(speed));
        }
        const std::int32_t last = c.presses.back();
        // The store keeps an index and not the speed: 1 is index 0, 2 is index 1 and 5 is index 2.
        EXPECT_EQ(LocalData::Instance().TimeScale(), last == 1 ? 0 : last == 2 ? 1 : 2);
    }

    // A stored index above what the player may use now is limited, and not rewritten; an index
    // out of the table's range too.
    user.SetSeasonCardCutOff(platform::DateTime::MinValue());
    user.SystemUnlock()->SetValue(speedUp);
    // With the flag alone the highest index in use is 1, so 2 and 7 both run at speed 2, and -3
    // runs at speed 1. The store keeps the number it had.
    for (std::int32_t stored : {2, 7, -3}) {
        SCOPED_TRACE(stored);
        LocalData::Instance().SetTimeScale(stored);
        manager->InitTimeScaleForVsMode();
        EXPECT_EQ(manager->CurrentTimeScale.Value(), stored < 0 ? 1 : 2);
        EXPECT_EQ(platform::Time::timeScale(), stored < 0 ? 1.0f : 2.0f);
        EXPECT_EQ(LocalData::Instance().TimeScale(), stored);
    }

    // Outside a duel only the shown speed follows the store.
    platform::Time::SetTimeScale(1);
    manager->_currentMode(GameMode::Ulmarch);
    // Index 1 stands for speed 2 while the shown and the real speed are 1, so a call that acted
    // outside a duel would show up as a 2.
    LocalData::Instance().SetTimeScale(1);
    manager->CurrentTimeScale.SetValue(1);
    manager->AddTimeScale();
    manager->InitTimeScaleForVsMode();
    EXPECT_EQ(manager->CurrentTimeScale.Value(), 1);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(LocalData::Instance().TimeScale(), 1);
    manager->ShowTimeScaleForVsMode();
    EXPECT_EQ(manager->CurrentTimeScale.Value(), 2);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace Orvex::Data::Test
