// The floor boss of the main battle on the forest map: the challenge test, the pre-boss guide run by
// the guide stand-in, and the pause before the fight.
#include "BattleTargetFakes.h"
#include "StartFixture.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkill.h"
#include "battle/team/Player.h"
#include "data/hero/MessageParamSkillData.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "state/model/UserDataIncludes.h"
#include "platform/rx/MessageBroker.h"
#include "state/records/ArtifactData.h"

namespace Orvex::Data::Test {
namespace {

class FloorBossTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Config::InstallProgressionSources();
        tables.LoadSample<Config::GuideEntryConfigTable>();
        BattleAnswers::Answer<BossFightStarted>([this](const BossFightStarted&) { ++requests; });
        Guides().showStoryDialog = [this](std::uint32_t story) -> platform::Routine {
            stories.push_back(story);
            co_return;
        };
        // Floor 1's level-1 entry has a pre-boss guide: the player is past it unless a test says.
        UserData::Instance().Level()->SetValue(2);
        Start(GameMode::Ulmarch);
        ASSERT_NE(manager->ControllPlayer(), nullptr);
    }
    void Own(std::uint32_t id, bool equip) {
        auto artifact = std::make_shared<ArtifactData>();
        artifact->SetID(id);
        UserData::Instance().Artifacts()->Add(artifact);
        if (equip)
            UserData::Instance().Artifact()->SetValue(artifact);
    }

    int requests = 0;
    std::vector<std::uint32_t> stories;
};

TEST_F(FloorBossTest, TheKillCountOpensTheBossAndAPotionAlways) {
    const std::int32_t need = 11;  // floor 1
    monsters->KillMonsterCount.SetValue(need - 1);
    EXPECT_FALSE(manager->CanFightWithFloorBoss());
    EXPECT_EQ(ErrorsNaming("FightWithBoss failed"), 0);  // a plain log line, not an error
    manager->_isDrugAdded = true;
    EXPECT_TRUE(manager->CanFightWithFloorBoss());
    manager->_isDrugAdded = false;
    monsters->KillMonsterCount.SetValue(need);
    EXPECT_TRUE(manager->CanFightWithFloorBoss());

    // The flows that keep the boss away refuse silently.
    for (bool* flag : {&manager->_isInEncounter, &manager->_isInHunter, &manager->_isRespawning,
                       &manager->LockFightFloorBoss}) {
        *flag = true;
        EXPECT_FALSE(manager->CanFightWithFloorBoss());
        *flag = false;
    }
    EXPECT_TRUE(stories.empty());
}

TEST_F(FloorBossTest, AKeyArtifactOwnedButNotEquippedTellsTheStory) {
    manager->_currentFloor = 29;
    manager->_isDrugAdded = true;
    Own(1, false);
    Own(7, true);
    EXPECT_FALSE(manager->CanFightWithFloorBoss());
    Step();
    EXPECT_EQ(stories, (std::vector<std::uint32_t>{2300}));
    UserData::Instance().Artifact()->SetValue((*UserData::Instance().Artifacts())[0]);
    EXPECT_TRUE(manager->CanFightWithFloorBoss());
    manager->_currentFloor = 85;  // artifact 2 is not owned: no gate
    EXPECT_TRUE(manager->CanFightWithFloorBoss());
}

TEST_F(FloorBossTest, TheChallengeSpawnsTheBossAndHoldsTheHeroForTheGap) {
    monsters->KillMonsterCount.SetValue(11);
    ASSERT_TRUE(manager->FightWithBoss());
    EXPECT_EQ(requests, 1);
    ASSERT_NE(monsters->Boss(), nullptr);
    EXPECT_FALSE(manager->CanFightWithFloorBoss());  // a boss is present
    Steps(90);                                       // 3 s of the 3.5 s pause
    EXPECT_TRUE(Logged("bosschallenge"));
}

TEST_F(FloorBossTest, AnUnfinishedPreBossGuideSendsNothingAndSpawnsAfterItsChain) {
    UserData::Instance().Level()->SetValue(1);
    monsters->KillMonsterCount.SetValue(11);
    ASSERT_TRUE(manager->FightWithBoss());
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(monsters->Boss(), nullptr);
    EXPECT_NE(manager->_endGuide, 0u);
    Steps(45);  // the stand-in finishes the chain, then 1 s before the boss
    EXPECT_EQ(manager->_endGuide, 0u);
    EXPECT_TRUE(UserData::Instance().IsGuideFinished(1));
    EXPECT_NE(monsters->Boss(), nullptr);
    EXPECT_EQ(requests, 0);
}

TEST_F(FloorBossTest, ASkillChangeReachesTheHeroOnlyInTheModeItIsFor) {
    auto* skills = manager->ControllPlayer()->person()->personSkill();
    ASSERT_NE(skills, nullptr);
    // Each accepted change appends an empty entry past the hero's last slot.
    const auto publish = [skills](bool towerBuff) {
        MessageParamSkillData change;
        change.skillIndex = skills->AllSkills()->Count();
        change.IsTowerBuff = towerBuff;
        platform::rx::MessageBroker::Default().Publish(change);
    };
    const int before = skills->AllSkills()->Count();
    publish(true);
    EXPECT_EQ(skills->AllSkills()->Count(), before);
    publish(false);
    EXPECT_EQ(skills->AllSkills()->Count(), before + 1);
    manager->_currentMode(GameMode::TowerUlmarch);
    publish(false);
    EXPECT_EQ(skills->AllSkills()->Count(), before + 1);
    publish(true);
    EXPECT_EQ(skills->AllSkills()->Count(), before + 2);
}

}  // namespace
}  // namespace Orvex::Data::Test
