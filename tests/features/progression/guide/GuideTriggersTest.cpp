// The guide triggers: what the main-menu, battle-menu and battle-start passes start and watch, the
// watches' ends, and the building poll.
#include <gtest/gtest.h>

#include <algorithm>

#include "GuideTriggerFixture.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/progression/guide/GuideTriggerManager.h"
#include "state/tower/TowerRecords.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Guide::test {
namespace {

using Config::SystemUnlockType;

// Feeds player state and battle readings to the trigger manager and counts the guide ids it asks
// for. A pass such as OnMainMenuActive either starts a guide at once or leaves a watch, which
// IsWatching reports and which reacts to a later change of its source. Leaving the menu, a pass in
// another mode, finishing a guide or a reset can end a watch, so tests check both the count and
// the watch. Because a request is only recorded, repeated passes can count the same id again.
constexpr std::int64_t Tower = static_cast<std::int64_t>(SystemUnlockType::Tower);

class GuideTriggersTest : public GuideWorld {
protected:
    // The base installs the seams first, so Init and the later passes already get the test's
    // answers.
    void SetUp() override {
        GuideWorld::SetUp();
        triggers = platform::GameObject::Create("GuideTriggerManager")
                       ->AddComponent<GuideTriggerManager>();
        triggers->Init();
    }
    int Started(std::uint32_t id) const {
        return static_cast<int>(std::count(triggered.begin(), triggered.end(), id));
    }

    GuideTriggerManager* triggers = nullptr;
};

TEST_F(GuideTriggersTest, TheMainMenuStartsTheDrawGuideAndGuide2036UntilItIsFinished) {
    UserData& user = UserData::Instance();
    triggers->OnMainMenuActive();
    EXPECT_EQ(Started(2045), 0);
    EXPECT_EQ(Started(2036), 0);

    user.TotalDrawCount()->SetValue(1);
    user.FinishGuide(2035);
    triggers->OnMainMenuActive();
    triggers->OnMainMenuActive();
    triggers->OnBattleMenuActive();
    // The two main-menu passes account for both requests of 2045. Guide 2036 is also asked for by
    // the battle-menu pass, hence 2 + 1 = 3.
    EXPECT_EQ(Started(2045), 2);
    EXPECT_EQ(Started(2036), 3);

    user.FinishGuide(2036);
    triggers->OnMainMenuActive();
    EXPECT_EQ(Started(2036), 3);
}

// Internal stages count from 1 in the promotion table, so at internal level 0 the promotion test
// finds no stage: logged, and the guide does not start.
TEST_F(GuideTriggersTest, ThePromotionGuideFollowsTheRankWhileTheMainMenuIsActive) {
    rows.LoadSample<Config::UnlockConditionsTable>();
    rows.LoadSample<Config::PromotionConfigTable>();
    UserData& user = UserData::Instance();
    user.Level()->SetValue(2);
    user.InternalLevel()->SetValue(1);
    triggers->OnMainMenuActive();
    user.CurrentLevel()->SetValue(2);
    EXPECT_EQ(Started(2130), 0);
    EXPECT_TRUE(triggers->IsWatching(2130));

    user.InternalLevel()->SetValue(0);
    user.CurrentLevel()->SetValue(3);
    EXPECT_EQ(Started(2130), 0);
    EXPECT_TRUE(Logged("没有第0个小晋升阶段"));

    triggers->OnMainMenuInactive();
    EXPECT_FALSE(triggers->IsWatching(2130));
    // Puts back a stage the table knows, so the silence after the next rank change comes from the
    // ended watch and not from a failed lookup.
    user.InternalLevel()->SetValue(1);
    user.CurrentLevel()->SetValue(4);
    EXPECT_EQ(Started(2130), 0);
}

TEST_F(GuideTriggersTest, TheTowerGuideWaitsForAnUnlockChangeThatFindsNoGuideCurrent) {
    UserData& user = UserData::Instance();
    user.SystemUnlock()->SetValue(Tower);
    // The tower is already unlocked, but a current guide keeps the pass from starting 2280, so it
    // leaves a watch instead.
    current = true;
    triggers->OnMainMenuActive();
    EXPECT_EQ(Started(2280), 0);
    EXPECT_TRUE(triggers->IsWatching(2280));

    // Tower stays set in both new values. The change of the property is what wakes the watch,
    // which then looks again at whether a guide is current.
    user.SystemUnlock()->SetValue(Tower | 2);  // current guide still shown
    EXPECT_EQ(Started(2280), 0);
    current = false;
    user.SystemUnlock()->SetValue(Tower | 6);
    EXPECT_EQ(Started(2280), 1);

    // The next pass finds it unlocked and no guide current: at once.
    triggers->OnMainMenuActive();
    EXPECT_EQ(Started(2280), 2);
    EXPECT_FALSE(triggers->IsWatching(2280));
}

TEST_F(GuideTriggersTest, TheTowerModeKeepsTheBoxWatchThroughAMainMenuPass) {
    auto tower = std::make_shared<Data::TowerUserData>();
    Data::TowerUserData::SetInstance(tower);
    OpenBattleMenu();
    mode = GameMode::TowerUlmarch;
    triggers->OnBattleMenuActive();
    ASSERT_TRUE(triggers->IsWatching(2290));
    // In tower mode this pass keeps the box watch and sets up none for 2280; the same pass in the
    // Ulmarch mode below ends the box watch.
    triggers->OnMainMenuActive();
    EXPECT_TRUE(triggers->IsWatching(2290));
    EXPECT_FALSE(triggers->IsWatching(2280));

    tower->TowerBoxes()->Add(std::make_shared<Data::TowerBoxData>());
    EXPECT_EQ(Started(2290), 1);

    mode = GameMode::Ulmarch;
    triggers->OnMainMenuActive();
    EXPECT_FALSE(triggers->IsWatching(2290));
    // The instance is shared beyond this test, so it is taken away again at the end.
    Data::TowerUserData::SetInstance(nullptr);
}

TEST_F(GuideTriggersTest, TheBattleWatchesStartOnceGuidesAreEnabledAndFloorTenCountsInTheMainMode) {
    rows.LoadSample<Config::StageTable>();
    // Floor 1 matches what the fixture's CurrentFloor answers, so this is the kill count the watch
    // compares with.
    const std::int32_t required =
        Config::StageTable::Instance()->GetStageByFloor(1).killingrequirement();
    enabled = false;
    triggers->InitBattleTrigger();
    Step(3);
    EXPECT_FALSE(triggers->IsWatching(10007));
    for (GameMode running : {GameMode::Ulmarch, GameMode::FightWithBoss}) {
        // Makes the counts below belong to this mode alone.
        triggered.clear();
        mode = running;
        enabled = true;
        triggers->InitBattleTrigger();
        Step();
        ASSERT_TRUE(triggers->IsWatching(10007));
        shownFloor.SetValue(10);
        kills.SetValue(required);
        const bool main = running == GameMode::Ulmarch;
        // Floor and kills reach their marks in both modes, but the boss mode starts neither guide.
        // The chest guide 2240 below comes in both.
        EXPECT_EQ(Started(2030), main ? 1 : 0);
        EXPECT_EQ(Started(2010), main ? 1 : 0);
        EXPECT_EQ(Started(2240), 0);
        UserData::Instance().BlessChests()->Add(std::make_shared<Data::BlessChestData>());
        EXPECT_EQ(Started(2240), 1);
        // Goes back below the marks so that the second round brings real changes again; a property
        // set to the value it already holds would not wake a watch.
        shownFloor.SetValue(9);
        kills.SetValue(0);
        UserData::Instance().BlessChests()->Clear();
    }
    // Guide 10007 ends the floor watch.
    UserData::Instance().FinishGuide(10007);
    EXPECT_FALSE(triggers->IsWatching(10007));
}

TEST_F(GuideTriggersTest, TheArtifactGuideComesOneFrameAfterThePassWhenItsTimeOrFloorHasCome) {
    struct Case {
        double minutesAgo;
        std::uint32_t floor;
        bool mainMenu;
        int handOvers;
        int started;
    };
    // Either 20 minutes or floor 29 is enough. 19 minutes on floor 20 does nothing, while 19 on
    // floor 29 and 20 on floor 20 each hand over once. The last case meets the floor without an
    // open main menu, so guide 2100 is asked for directly.
    for (const Case& c : {Case{19, 20, true, 0, 0}, Case{19, 29, true, 1, 0},
                          Case{20, 20, true, 1, 0}, Case{19, 29, false, 0, 1}}) {
        UserData& user = UserData::Instance();
        user.SetArtifactUnlockTime(Flint::ClientTime::Now() -
                                   platform::TimeSpan::FromMinutes(c.minutesAgo));
        user.Floor()->SetValue(c.floor);
        UI::MenuBase* menu = c.mainMenu ? OpenMainMenu() : nullptr;
        int handOvers = 0;
        // Installed anew in each round because the counter it refers to lives for that round only.
        GuideSeams::Current().EnableUnlockVaultButton = [&handOvers] { ++handOvers; };
        triggered.clear();
        triggers->OnMainMenuActive();
        EXPECT_EQ(handOvers, 0);
        Step();
        EXPECT_EQ(handOvers, c.handOvers) << c.minutesAgo << " min, floor " << c.floor;
        EXPECT_EQ(Started(2100), c.started) << c.minutesAgo << " min, floor " << c.floor;
        // Closes the menu so that the last case really finds no main menu open.
        if (menu)
            Main->unpopMenu(menu, false);
        Step();
    }
}

TEST_F(GuideTriggersTest, ADueUpgradeIsEndedWithinTenSecondsWhileThePromotionWatchLives) {
    rows.LoadSample<Config::BuildingTable>();
    const auto table = Config::BuildingTable::Instance();
    // The table gives the time for reaching level 2 in hours, which is why it is multiplied by
    // 3600 below.
    const float hours =
        table->GetOneBuildingConfigByItsLevel(table->GetBuildingConfigByID(2), 2).time();
    auto smithy = std::make_shared<Data::BuildingData>();
    smithy->SetID(2);
    smithy->Level()->SetValue(1);
    // Leaves 5 seconds of the upgrade to run: it is not due during the pass itself, but it is by
    // the time ten seconds have gone by.
    smithy->SetStartUpgradeTime(Flint::ClientTime::Now() -
                                platform::TimeSpan::FromSeconds(hours * 3600.0 - 5.0));
    // Has no upgrade start time, so it must not turn up among the finished ids.
    auto idle = std::make_shared<Data::BuildingData>();
    idle->SetID(3);
    idle->Level()->SetValue(1);
    UserData::Instance().Buildings()->Add(smithy);
    UserData::Instance().Buildings()->Add(idle);
    std::vector<std::uint32_t> finished;
    GuideSeams::Current().FinishUpgrade = [&](std::uint32_t id) { finished.push_back(id); };

    triggers->OnMainMenuActive();
    EXPECT_TRUE(finished.empty());
    StepSeconds(10.1f);
    EXPECT_EQ(finished, std::vector<std::uint32_t>{2});

    // The main menu left: no more polls.
    triggers->OnMainMenuInactive();
    StepSeconds(20.0f);
    // Building 2 is still due, since FinishUpgrade here only records the id. Another poll would
    // add a second entry, so a size of 1 after 20 seconds shows that polling has stopped.
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(GuideTriggersTest, TheResetEndsEveryWatch) {
    // With the tower locked, the pass has to leave a watch for 2280, which gives the reset
    // something to end.
    UserData::Instance().SystemUnlock()->SetValue(0);
    triggers->OnMainMenuActive();
    ASSERT_TRUE(triggers->IsWatching(2280));
    triggers->ClearAndReset();
    EXPECT_FALSE(triggers->IsWatching(2280));
    EXPECT_FALSE(triggers->IsWatching(2130));
    // This change would have started 2280 through the watch, so the empty list shows that the
    // subscription is gone and not just its entry.
    UserData::Instance().SystemUnlock()->SetValue(Tower);
    EXPECT_TRUE(triggered.empty());
}

}  // namespace
}  // namespace Orvex::Guide::test
