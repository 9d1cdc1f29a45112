// The mode entry points on the forest map: a battle of the entry's mode behind the town is brought
// back instead of starting again, another mode's battle behind the town gives way, the raids refuse
// each other, and the tower's reset runs once and takes the place of a resume it waits for.
#include <algorithm>

#include "StartFixture.h"
#include "battle/modes/ModeProcessRoles.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::Test {
namespace {

// A tower process that waits for its reset.
class WaitingTower final : public TraceProcess, public ITowerResetProcess {
public:
    WaitingTower() : TraceProcess("IGameModeProTowerUlmarch") {}
    bool WaitForReset() const override { return waiting; }
    bool waiting = false;
};

class ModeEntriesTest : public StartFixture {
protected:
    void SetUp() override {
        GameModeRegistry::RegisterProcess("IGameModeProTowerUlmarch",
                                          [] { return std::make_shared<WaitingTower>(); });
        StartFixture::SetUp();
        Config::InstallProgressionSources();
        tables.LoadSample<Config::GuideEntryConfigTable>();
    }

    // Steps until the manager's routines have started a battle of `mode` (at most 10 s).
    bool StartsWithin(GameMode mode) {
        for (int frame = 0; frame < 300; ++frame) {
            if (manager->CurrentMode() == mode && manager->isGameStart())
                return true;
            Step();
        }
        return false;
    }
    // The main battle running behind the town.
    void MainBehind() {
        Start(GameMode::Ulmarch, true);
        ASSERT_TRUE(manager->isRunBackGround());
        Trace().clear();
    }
    bool Restored() const { return Logged("restore"); }
};

TEST_F(ModeEntriesTest, TheMainBattleBehindTheTownIsResumedAndNotStartedAgain) {
    MainBehind();
    const Player* hero = manager->ControllPlayer();
    manager->StartGameUlmarch(nullptr, false);
    Steps(60);
    EXPECT_TRUE(Restored());
    EXPECT_FALSE(manager->isRunBackGround());
    EXPECT_EQ(manager->ControllPlayer(), hero);
    EXPECT_TRUE(Trace().empty());  // no phase of a new start ran
}

TEST_F(ModeEntriesTest, AnotherModesBattleBehindTheTownGivesWayToTheMainBattle) {
    MainBehind();
    manager->_currentMode(GameMode::TowerUlmarch);  // the tower runs behind the town
    manager->StartGameUlmarch(nullptr, false);
    EXPECT_TRUE(StartsWithin(GameMode::Ulmarch));
    EXPECT_FALSE(Restored());
    EXPECT_FALSE(manager->isRunBackGround());
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "IGameModeProUlmarch.preLoad"),
              Trace().end());
}

TEST_F(ModeEntriesTest, TheRaidsRefuseEachOtherAndAnySubStoryBehindIsResumed) {
    MainBehind();
    for (auto [behind, solo] :
         {std::pair{GameMode::RaidSolo, false}, std::pair{GameMode::Raid, true}}) {
        manager->_currentMode(behind);
        if (solo)
            manager->StartGameRaidSolo(1, 0, nullptr);
        else
            manager->StartGameRaid(nullptr, {}, nullptr);
        Steps(5);
        EXPECT_EQ(manager->CurrentMode(), behind);
        EXPECT_TRUE(manager->isRunBackGround());
        EXPECT_FALSE(Restored());
    }
    // A sub-story behind the town comes back whatever branch is active now.
    manager->_currentMode(GameMode::SubStoryKillBoss);
    if (auto plot = UserData::Instance().PlotData())
        plot->BranchActive()->SetValue(999999);  // a branch of another kind, or none at all
    manager->StartGameSubStory(nullptr);
    Steps(60);
    EXPECT_TRUE(Restored());
    EXPECT_EQ(manager->CurrentMode(), GameMode::SubStoryKillBoss);
}

TEST_F(ModeEntriesTest, TheTowerResetRunsOnceOnlyInTheTowerAndReplacesAWaitingResume) {
    // Outside the tower the reset ends at once.
    MainBehind();
    auto outside = manager->StartCoroutine(manager->ResetGameTowerUlmarch(nullptr));
    EXPECT_FALSE(outside.IsRunning());
    EXPECT_FALSE(manager->_isResetingTower);

    // In the tower a second reset while one runs ends at once too.
    manager->_currentMode(GameMode::TowerUlmarch);
    manager->_isResetingTower = true;
    auto second = manager->StartCoroutine(manager->ResetGameTowerUlmarch(nullptr));
    EXPECT_FALSE(second.IsRunning());
    manager->_isResetingTower = false;

    // A resume of a tower waiting for its reset restarts the tower instead of fading in.
    manager->_iModeTowerUlmarch = std::make_shared<WaitingTower>();
    static_cast<WaitingTower&>(*manager->_iModeTowerUlmarch).waiting = true;
    manager->_iGameModeProcess = manager->_iModeTowerUlmarch.get();
    Trace().clear();
    manager->restoreGame();
    Steps(5);
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "IGameModeProTowerUlmarch.Dispose"),
              Trace().end());
    EXPECT_FALSE(Restored());
    EXPECT_FALSE(manager->_isResetingTower);  // over: this tower floor has no map to restart on
}

}  // namespace
}  // namespace Orvex::Data::Test
