// The boss-fight pair on the forest map: the progress index chooses the boss and the difficulty
// row the report carries, the level suppression follows every change of the combat point, and
// neither a summoned monster's death nor another player's ends the fight.
#include <memory>

#include "Configs/BossFightConfig.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "StartFixture.h"
#include "battle/modes/IGameModeProVsBoss.h"
#include "battle/modes/IMonsterVSBoss.h"
#include "battle/monsters/Monster.h"
#include "data/modes/BossFightConfigTable.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::Test {
namespace {

class BossFightModeTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        tables.LoadSample<Config::BossFightConfigTable>();
        process = std::make_shared<IGameModeProVsBoss>();
        generator = std::make_shared<IMonsterVSBoss>();
        manager->_iModeVsBoss = process;
        manager->_iMonsterVsBoss = generator;
        UserData::Instance().CombatPoint()->SetValue(500);
    }

    std::shared_ptr<IGameModeProVsBoss> process;
    std::shared_ptr<IMonsterVSBoss> generator;
};

TEST_F(BossFightModeTest, TheProgressIndexChoosesBossAndDifficulty) {
    manager->BossFightProgress = 0;
    Start(GameMode::FightWithBoss);
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type, Data::Monster::MonsterType::boss);
    ASSERT_NE(generator->BossProperty(), nullptr);
    EXPECT_EQ(generator->BossProperty()->id(), 1105u);
    ASSERT_NE(generator->BossDifficultyConfig(), nullptr);
    EXPECT_EQ(generator->BossDifficultyConfig()->bossrank(), 5u);

    // 4: boss 2, difficulty 1; 8: boss 3, difficulty 2 (the rows the report then carries).
    struct Case {
        std::uint32_t progress, monster, rank;
    };
    for (const Case c : {Case{4, 1106, 11}, Case{8, 1104, 17}}) {
        manager->BossFightProgress = c.progress;
        monsters->KillAllMonster();
        ASSERT_TRUE(generator->GenerateMonster(maps->StartRoom(),
                                               maps->StartRoom()->SpawnPosMonsters().front(), 1));
        EXPECT_EQ(generator->BossProperty()->id(), c.monster) << c.progress;
        EXPECT_EQ(generator->BossDifficultyConfig()->bossrank(), c.rank) << c.progress;
    }
    EXPECT_FALSE(generator->GenerateMonster(maps->StartRoom(), nullptr, 1));
}

TEST_F(BossFightModeTest, SuppressionFollowsTheCombatPointAndOnlyTheBossEndsTheFight) {
    manager->BossFightProgress = 0;
    Start(GameMode::FightWithBoss);
    // Below the row's 1000 the boss is strengthened; a gain past it turns that round at once.
    EXPECT_GT(manager->ReactiveMonsterBuffAdd.Value(), 0.0f);
    UserData::Instance().CombatPoint()->SetValue(5000);
    EXPECT_LT(manager->ReactiveMonsterBuffAdd.Value(), 0.0f);  // the hero strengthened instead

    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    boss->type = Data::Monster::MonsterType::normal;  // as a summoned monster
    generator->KillMonster(*boss);
    boss->type = Data::Monster::MonsterType::boss;
    process->onPlayerDie(*TeamHero(OtherModel(), false, {}));
    Steps(60);
    EXPECT_FALSE(Logged("bossfight"));
    EXPECT_EQ(manager->CurrentMode(), GameMode::FightWithBoss);
}

}  // namespace
}  // namespace Orvex::Data::Test
