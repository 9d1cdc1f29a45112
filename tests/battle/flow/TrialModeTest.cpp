// The trial mode on a started battle with its real process and generator: which floor entry fills
// each room, the run's progress (held below 1 until the last room, the clearing kill counted in the
// next room's share), the reported percentage and code, and a run that finishes once whatever ends
// it first.
#include <memory>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "StartFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/modes/IGameModeProMystery.h"
#include "battle/modes/IMonsterMystery.h"
#include "battle/modes/MysteryModeManager.h"
#include "battle/monsters/Monster.h"
#include "data/modes/TrialConfigTable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::Test {
namespace {

class TrialModeTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        tables.LoadSample<Config::TrialConfigTable>();
        UserData::Instance().Trial()->SetValue(Config::TrialConfigTable::GetSaveCode(1, 1, 0));
        UserData::Instance().Level()->SetValue(1);
        process = std::make_shared<IGameModeProMystery>();
        manager->_iModeMystery = process;
        manager->_iMonsterMystery = std::make_shared<IMonsterMystery>();
        saved = MysteryModeManager::ReportHook();
        MysteryModeManager::ReportHook() = [this](std::int32_t percent,
                                                  const DataStructs::DetailPlayerBattleInfo&,
                                                  const DataStructs::DetailPlayerBattleInfo&,
                                                  const MysteryModeManager::Reply& reply) {
            reports.push_back(percent);
            Message::PlayMethodMsg answer;
            answer.set_success(true);
            reply(answer);
        };
    }
    void TearDown() override {
        MysteryModeManager::ReportHook() = saved;
        StartFixture::TearDown();
    }

    // The trial started and running: its clock ticks from here.
    MysteryModeManager& Run() {
        Start(GameMode::Mystery);
        for (int frame = 0; frame < 120 && process->Manager() == nullptr; ++frame)
            Step();
        EXPECT_NE(process->Manager(), nullptr);
        return *process->Manager();
    }
    static void ClearRoom() {
        platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    }
    void StepSeconds(float seconds) {
        // A quarter second a frame: the engine caps a longer frame's game time.
        for (float t = 0; t < seconds; t += 0.25f)
            Step(0.25f);
    }

    std::shared_ptr<IGameModeProMystery> process;
    MysteryModeManager::Report saved;
    std::vector<std::int32_t> reports;
};

TEST_F(TrialModeTest, TheRoomsAtThirtySixtyAndAHundredPercentUseTheirOwnEntries) {
    struct Case {
        int rooms;
        std::vector<int> entries;  // per generated room, the first ten
    };
    const Case cases[] = {
        {10, {0, 0, 1, 0, 0, 2, 0, 0, 0, 3}},
        {20, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (int g = 0; g < 10; ++g)
            EXPECT_EQ(IMonsterMystery::EntryIndex(g, c.rooms), c.entries[g])
                << c.rooms << " rooms, room " << g + 1;
    }
}

TEST_F(TrialModeTest, TheStartRoomGetsTheEntrysMonstersAndTheRoomSize) {
    MysteryModeManager& run = Run();
    const auto& entry = IMonsterMystery::CurrentEntry().monsters(0);
    EXPECT_EQ(run.CurrentRoomMonsterCount(), entry.monstersum());
    const auto placed = monsters->CurrentMonsters();
    ASSERT_EQ(static_cast<int>(placed.size()), entry.monstersum());
    for (const Data::Monster* monster : placed)
        EXPECT_EQ(monster->GroupId(), 0);
}

TEST_F(TrialModeTest, ProgressCountsTheClearingKillInTheNextRoomAndStopsShortOfTheEnd) {
    MysteryModeManager& run = Run();
    run.SetCurrentRoomMonsterCount(5);
    Data::Monster& victim = *monsters->CurrentMonsters().front();
    // Seven rooms passed, then two more kills in the eighth: the kill that cleared the seventh
    // counts too, 0.7 + 3 / 5 / 10.
    for (int room = 0; room < 7; ++room) {
        ClearRoom();
        run.KillOneMonster(victim);
    }
    run.KillOneMonster(victim);
    run.KillOneMonster(victim);
    EXPECT_EQ(MysteryModeManager::Percent(run.Progress()), 76);
    // The eighth and ninth rooms passed and the tenth full of kills: held at 0.99 until it is
    // passed.
    for (int room = 0; room < 2; ++room) {
        ClearRoom();
        run.KillOneMonster(victim);
    }
    for (int kill = 0; kill < 4; ++kill)
        run.KillOneMonster(victim);
    EXPECT_FLOAT_EQ(run.Progress(), 0.99f);
    ClearRoom();
    EXPECT_FLOAT_EQ(run.Progress(), 1.0f);
    EXPECT_TRUE(run.Finished());
    StepSeconds(8);
    EXPECT_EQ(reports, (std::vector<std::int32_t>{100}));
}

TEST_F(TrialModeTest, TheTenthRoomClearedSeeksNoEleventh) {
    MysteryModeManager& run = Run();
    auto& generator = static_cast<IMonsterMystery&>(*manager->_iMonsterMystery);
    Person* hero = manager->ControllPlayer()->person();
    for (int room = 0; room < MysteryModeManager::MAX_MONSTER_WAVE; ++room) {
        const auto placed = monsters->CurrentMonsters();
        ASSERT_FALSE(placed.empty()) << "room " << room + 1;
        for (Data::Monster* monster : placed)
            monster->person()->Death(hero, Person::DeathReason::Normal);
    }
    EXPECT_EQ(generator.Generated(), MysteryModeManager::MAX_MONSTER_WAVE);
    EXPECT_TRUE(run.Finished());
    EXPECT_TRUE(monsters->CurrentMonsters().empty());
    EXPECT_EQ(ErrorsNaming("too many call GenerateMonsterAtNearestRoom"), 0);
}

TEST_F(TrialModeTest, TheResultShowsTheCodeWithTheRunsPercentWhenHigher) {
    const std::int32_t floor2 = Config::TrialConfigTable::GetSaveCode(1, 2, 40);
    EXPECT_EQ(MysteryModeManager::LocalBestCode(floor2, 100),
              Config::TrialConfigTable::GetSaveCode(1, 2, 100));
    EXPECT_EQ(MysteryModeManager::LocalBestCode(floor2, 10), floor2);
    EXPECT_EQ(MysteryModeManager::Percent(1.5f), 100);
    EXPECT_EQ(MysteryModeManager::Percent(-0.2f), 0);
}

TEST_F(TrialModeTest, ARunFinishesOnceWhateverEndsItFirst) {
    MysteryModeManager& run = Run();
    // The hero dies: one failure report; the clock running out behind the result screen and a
    // late tenth room add none.
    process->onPlayerDie(*manager->ControllPlayer());
    StepSeconds(8);
    ASSERT_EQ(reports.size(), 1u);
    StepSeconds(MysteryModeManager::MAX_TIME + 5);
    for (int room = 0; room < MysteryModeManager::MAX_MONSTER_WAVE; ++room)
        ClearRoom();
    StepSeconds(8);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(run.Finished());
}

TEST_F(TrialModeTest, TheClockEndingFailsTheRunOnce) {
    MysteryModeManager& run = Run();
    StepSeconds(MysteryModeManager::MAX_TIME + 10);
    EXPECT_TRUE(run.LeftSeconds.IsDisposed());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_LT(reports[0], 100);
}

}  // namespace
}  // namespace Orvex::Data::Test
