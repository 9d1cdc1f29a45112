// The floors of the main battle on the sample maps: the after-boss routine without a reward, the
// transition in its mask, loading and new-map forms, the memory clean-up every four floors, the
// slow motion, the guide stand-in and the floor's battle requirement.
#include <algorithm>

#include "StartFixture.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "platform/engine/CharacterController.h"
#include "data/modes/StageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::Test {
namespace {

// Returns a reference into the stage table singleton, not a copy, so the table has to be loaded
// before the first call and stay loaded while the stage is in use.
const Config::OneStage& Stage(std::int32_t floor) {
    return Config::StageTable::Instance()->GetStageByFloor(floor);
}

class FloorChangeTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Results().playBattleMask = [this]() -> platform::Routine {
            calls.push_back("mask");
            co_return;
        };
        Results().openFloorLoading = [this]() -> platform::Routine {
            calls.push_back("loading open");
            co_return;
        };
        // Progress goes into its own list because tests compare its values and their order, while
        // the other steps are only counted by name.
        Results().floorLoadingProgress = [this](float p) { loading.push_back(p); };
        Results().closeFloorLoading = [this] { calls.push_back("loading closed"); };
        Start(GameMode::Ulmarch);
        ASSERT_NE(manager->ControllPlayer(), nullptr);
        // Drops what the start itself recorded, so the counts belong to the floor change alone.
        // The progress list is not cleared, so an exact comparison with it also needs a start that
        // reported nothing.
        calls.clear();
    }
    void TearDown() override {
        // The time scale is global: a slow-motion test that stopped halfway would leave 0.2 behind
        // and slow down the tests after it.
        platform::Time::SetTimeScale(1);
        StartFixture::TearDown();
    }

    // Runs a routine on the manager to its end within `frames` frames; the frames it took.
    int Run(platform::Routine routine, int frames = 600) {
        auto running = manager->StartCoroutine(std::move(routine));
        int n = 0;
        // The cap turns a routine that never ends into a failed expectation instead of a hang. A
        // routine that is already over when StartCoroutine returns takes 0 frames.
        for (; n < frames && running.IsRunning(); ++n)
            Step();
        EXPECT_FALSE(running.IsRunning());
        return n;
    }

    long Count(const std::string& call) const {
        return std::count(calls.begin(), calls.end(), call);
    }

    std::vector<float> loading;
};

TEST_F(FloorChangeTest, SameMapWithTheMaskSinksTheCameraAndSpawnsInAStartRoom) {
    // The manager's current floor is already the new one when NextFloor runs; ShowCurrentFloor
    // follows during the change, which is why it is checked separately below.
    manager->_currentFloor = 2;
    manager->ControllPlayer()->GotoLock(true);  // as the after-boss routine leaves it
    Run(manager->NextFloor(Stage(1), Stage(2), true));
    EXPECT_EQ(Count("mask"), 1);
    EXPECT_FALSE(manager->IsInNextFloor());
    EXPECT_EQ(manager->ShowCurrentFloor.Value(), 2);
    Room* room = monsters->PlayerStayRoom.Get();
    ASSERT_NE(room, nullptr);
    ExpectAtSpawnPoint(*manager->ControllPlayer(), *room);
    EXPECT_FALSE(monsters->CurrentMonsters().empty());
    EXPECT_TRUE(Logged("floorchange"));
}

TEST_F(FloorChangeTest, SameMapBehindTheTownShowsTheLoadingInsteadOfTheMask) {
    manager->_currentFloor = 2;
    // With the battle running behind the town the same change takes the loading form, although the
    // last argument is the same as in the mask test.
    manager->isRunBackGround_.SetValue(true);
    Run(manager->NextFloor(Stage(1), Stage(2), true));
    // The whole list is compared, so a missing, repeated or reordered progress step fails too.
    EXPECT_EQ(loading, (std::vector<float>{0.5f, 0.7f, 1.0f}));
    EXPECT_EQ(Count("mask"), 0);
    EXPECT_EQ(Count("loading open"), 1);
    EXPECT_FALSE(manager->IsInNextFloor());
}

TEST_F(FloorChangeTest, ANewMapLoadsItWithProgressAfterThePool) {
    manager->_currentFloor = 4;
    // Loading a map takes longer than reusing one, hence twice the default number of frames: 1200
    // is 40 s at 30 frames a second.
    Run(manager->NextFloor(Stage(3), Stage(4), true), 1200);
    ASSERT_NE(maps->CurrentMap(), nullptr);
    EXPECT_EQ(manager->ShowCurrentFloor.Value(), 4);
    EXPECT_FALSE(manager->IsInNextFloor());
    ASSERT_FALSE(loading.empty());
    // Only a lower bound is asked of the last report, so the steps in between stay free.
    EXPECT_GE(loading.back(), 0.2f);
    EXPECT_EQ(Count("loading closed"), 1);
    EXPECT_EQ(Count("mask"), 0);
}

// The old map goes before the new one stands: the supporters wait with the hero and come out at
// its side on the new map's floor, never falling through the gap nor put back from afar.
TEST_F(FloorChangeTest, TheTeamCrossesToANewMapOnItsFeet) {
    Player& hero = *manager->ControllPlayer();
    // The model numbers its supporter slots from 1 and Slot counts from 0, so Supporter(2) is the
    // one found as Slot 1.
    hero.InitData->Supporter(1)->SetValue(Owned(*hero.InitData, 1002));
    hero.InitData->Supporter(2)->SetValue(Owned(*hero.InitData, 1003));
    // Gives the supporters a second to come onto the field before the change begins.
    Steps(30);
    ASSERT_NE(Slot(hero, 1), nullptr);
    manager->_currentFloor = 4;
    hero.GotoLock(true);  // as the after-boss routine leaves it
    auto running = manager->StartCoroutine(manager->NextFloor(Stage(3), Stage(4), true));
    float lowest = 0;  // the most a supporter stood below the hero
    const auto frame = [&] {
        Step();
        for (int slot : {0, 1}) {
            // Starting from 0 means a supporter above the hero does not count. With the hero at
            // height 1.0 and a supporter at 0.2 the gap is 0.8, over the 0.5 allowed. Both slots
            // must stay filled throughout, since each is read in every frame.
            lowest = std::max(lowest, hero.GetTransform()->Position().y -
                                          Slot(hero, slot)->GetTransform()->Position().y);
        }
    };
    for (int n = 0; n < 1200 && running.IsRunning(); ++n)
        frame();
    // Out with the hero, at its side.
    for (int slot : {0, 1}) {
        EXPECT_LT(platform::Vector3::Distance(Slot(hero, slot)->GetTransform()->Position(),
                                              hero.GetTransform()->Position()),
                  3.0f)
            << slot;
    }
    // The measuring goes on after the change, because a supporter set down without a floor under
    // it would sink only in the following frames.
    for (int n = 0; n < 30; ++n)  // a second of battle after the change
        frame();
    ASSERT_FALSE(running.IsRunning());
    EXPECT_LT(lowest, 0.5f) << "a supporter fell below the hero's floor";
    for (int slot : {0, 1}) {
        const auto* controller = Slot(hero, slot)->GetComponent<platform::CharacterController>();
        EXPECT_TRUE(controller->enabled());
        EXPECT_TRUE(controller->isGrounded()) << slot;
    }
    // The log entry would show that a supporter had been put back beside the hero, which the
    // distance check alone would take for a good arrival.
    EXPECT_FALSE(Logged("reset")) << BattleEventLog::Text();
}

TEST_F(FloorChangeTest, AQuitDuringTheChangeEndsItWithoutSpawning) {
    manager->_currentFloor = 2;
    auto running = manager->StartCoroutine(manager->NextFloor(Stage(1), Stage(2), true));
    Step();
    // The hero vanishing one frame into the change stands for the quit. The routine has to notice
    // it after a wait and still lower its in-change flag; the shown floor stays 1 because the
    // change never gets that far.
    manager->ControllPlayer_ = nullptr;
    for (int i = 0; i < 120 && running.IsRunning(); ++i)
        Step();
    EXPECT_FALSE(running.IsRunning());
    EXPECT_FALSE(manager->IsInNextFloor());
    EXPECT_EQ(manager->ShowCurrentFloor.Value(), 1);
}

TEST_F(FloorChangeTest, TheCleanUpRunsFourFloorsApart) {
    struct Case {
        std::int32_t last, floor;
        bool runs;
    };
    // 1 to 4 is three floors and does nothing, 1 to 5 is four and runs. 3 to 9 is six, so the rule
    // is at least four floors, not a multiple of four.
    for (const Case c :
         {Case{1, 2, false}, Case{1, 4, false}, Case{1, 5, true}, Case{3, 9, true}}) {
        manager->_lastCheckFloor = c.last;
        Run(manager->CheckAndDestroyEffectIfNeed(c.floor));
        // The remembered floor moves only when the clean-up runs, which makes it the sign of a
        // run; after 3 to 9 the next distance is counted from 9.
        EXPECT_EQ(manager->_lastCheckFloor, c.runs ? c.floor : c.last) << c.last << "->" << c.floor;
    }
}

TEST_F(FloorChangeTest, ABossRewardThatNeverCameKeepsTheFloorInANewStartRoom) {
    // The player's saved floor and the manager's agree on 1, so staying on floor 1 afterwards
    // means that neither the reward nor the change moved the battle on.
    UserData::Instance().Floor()->SetValue(1);
    manager->_currentFloor = 1;
    Run(manager->NextFloorCoroutine({0, 0, 0}), 900);
    EXPECT_EQ(ErrorsNaming(" boss reward is null,re battle floor:1"), 1);
    EXPECT_EQ(manager->CurrentFloor(), 1);
    EXPECT_FALSE(manager->IsInNextFloor());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(FloorChangeTest, SlowMotionInFrontOnlyAndBackToExactlyOne) {
    auto running = manager->StartCoroutine(manager->SlowAfterKillBoss());
    Step();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);
    for (int i = 0; i < 60 && running.IsRunning(); ++i)
        Step();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);

    // In the background the routine still takes its time but leaves the scale alone. The single
    // step and the 31 below make 32 frames, just over a second, by which it must have ended.
    manager->isRunBackGround_.SetValue(true);
    running = manager->StartCoroutine(manager->SlowAfterKillBoss());
    Step();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    Steps(31);
    EXPECT_FALSE(running.IsRunning());
}

TEST_F(FloorChangeTest, TheGuideStandInFinishesTheChainAtTheNextFrame) {
    std::vector<std::uint32_t> finished;
    const auto token = UserData::Instance().OnGuideFinished().Subscribe(
        [&finished](std::uint32_t id) { finished.push_back(id); });
    EXPECT_FALSE(BattleGuideSeam::GuideFinished(1));
    BattleGuideSeam::StartGuide(1);
    // The guide must not finish inside StartGuide itself, so a caller still has a frame to start
    // waiting for the event.
    EXPECT_TRUE(finished.empty());
    Step();
    EXPECT_FALSE(finished.empty());
    // A chain may finish more than one guide; the one that was started has to be announced first.
    EXPECT_EQ(finished.front(), 1u);
    EXPECT_TRUE(BattleGuideSeam::GuideFinished(1));
    // The callback writes to a local list, so it has to be detached before the test returns.
    UserData::Instance().OnGuideFinished().Unsubscribe(token);
}

TEST_F(FloorChangeTest, TheBattleRequirementIsTheFloorsAtTheHerosLevel) {
    // Each promotion level reads its own event of the floor: the levels ask different powers.
    const auto asked = [](std::int32_t floor, int level) {
        // Levels count from 1 and the floor's events from 0: level 2 reads event 1.
        return static_cast<int>(Stage(floor).levelevents(level - 1).battlepointrequirement());
    };
    // Guards the test itself: if both levels asked the same of floor 3, the last check could not
    // tell which event was read.
    ASSERT_NE(asked(3, 1), asked(3, 2));
    UserData::Instance().Level()->SetValue(1);
    EXPECT_EQ(manager->GetBattleRequirementUlmarch(1), asked(1, 1));
    UserData::Instance().Level()->SetValue(2);
    EXPECT_EQ(manager->GetBattleRequirementUlmarch(3), asked(3, 2));
}

}  // namespace
}  // namespace Orvex::Data::Test
