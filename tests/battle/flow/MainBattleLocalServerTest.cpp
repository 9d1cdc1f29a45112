// The main battle of the sample character on the sample pair against the running local server:
// after the kills the floor boss (behind floor 1's pre-boss guide, run by the guide stand-in)
// spawns, its death brings the reward through the idle report, floors 1 to 3 change in place and
// floor 4 loads its own map; the stored floor follows, and one seed gives one battle.
#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <functional>
#include <mutex>
#include <sstream>

#include "battle/flow/BattleRunTargets.h"
#include "battle/flow/BattleAnswers.h"
#include "MainBattleServerFixture.h"
#include "battle/flow/BattleGuideSeam.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "battle/flow/ActivityRewards.h"
#include "battle/idle/OnHookManager.h"
#include "battle/modes/IGameModeProUlmarch.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/team/Player.h"
#include "data/gear/EquipDropConfigTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/gear/SmeltTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "data/modes/ModeLimitSources.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "features/activities/ActivityRequests.h"
#include "features/social/encounters/EncounterRequests.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/EndpointRegistry.h"
#include "state/records/FriendData.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/ReplyWait.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/web/WebRequest.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Time.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerSession.h"
#include "support/LoopbackPorts.h"
#include "battle/idle/IdleRequests.h"

namespace Orvex::Data::Test {
namespace {

class MainBattleLocalServerTest : public MainBattleServerFixture {
protected:
    // The floor's kills (none while a potion runs), its boss, and on until the next floor stands;
    // `frame` hears every frame stepped.
    void LeaveFloor(std::int32_t floor, const std::function<void()>& frame = {}) {
        const auto need =
            Config::StageTable::Instance()->GetStageByFloor(floor).killingrequirement();
        if (!manager->IsDrugAdded()) {
            EXPECT_TRUE(
                StepUntil([&] { return monsters->KillMonsterCount.Value() >= need; }, 30 * 600))
                << "floor " << floor << ": " << monsters->KillMonsterCount.Value() << " kills";
        }
        EXPECT_TRUE(manager->FightWithBoss(nullptr)) << "floor " << floor;
        EXPECT_TRUE(StepUntil(
            [&] {
                if (frame)
                    frame();
                return manager->CurrentFloor() == floor + 1 &&
                       manager->ShowCurrentFloor.Value() == floor + 1 && !manager->IsInNextFloor();
            },
            30 * 600))
            << "floor " << floor << " not left";
    }

    // The battle from floor 1 until floor `last` has spawned; the floor flow's lines of the event
    // log without their frame and time (the idle replies arrive when the server's threads answer,
    // so the fights between them are not compared).
    std::string Climb(std::int32_t last) {
        Begin();
        for (std::int32_t floor = 1; floor < last; ++floor)
            LeaveFloor(floor);
        std::ostringstream kinds;
        for (const auto& line : BattleEventLog::Lines()) {
            std::istringstream in(line);
            std::string frame, time, kind, rest;
            in >> frame >> time >> kind;
            std::getline(in, rest);
            if (kind == "bosschallenge" || kind == "nextfloor" || kind == "floor" ||
                kind == "floorchange" || kind == "map-loaded" || kind == "bossfight")
                kinds << kind << rest << "\n";
        }
        return kinds.str();
    }
};

TEST_F(MainBattleLocalServerTest, FourFloorsUpToTheIceMapStoredAndTheSameForOneSeed) {
    const std::string first = Climb(4);
    EXPECT_TRUE(BattleGuideSeam::GuideFinished(1));  // the pre-boss guide ran once
    EXPECT_EQ(Stored().floor(), 4u);
    EXPECT_EQ(manager->CurrentFloor(), 4);
    ASSERT_NE(maps->CurrentMap(), nullptr);
    EXPECT_EQ(maps->CurrentMap()->GetGameObject()->Name(), "Maps/Map_Ice");
    EXPECT_EQ(first,
              "map-loaded Map_Forest\n"
              "bosschallenge self 1.000\nfloor reward 2.000\nnextfloor mask Map_Forest 2.000\n"
              "floorchange spawned 2.000\n"
              "bosschallenge self 2.000\nfloor reward 3.000\nnextfloor mask Map_Forest 3.000\n"
              "floorchange spawned 3.000\n"
              "bosschallenge self 3.000\nfloor reward 4.000\nnextfloor map Map_Ice 4.000\n"
              "map-loaded Map_Ice\nfloorchange spawned 4.000\n");

    EXPECT_EQ(Climb(4), first);
}

// In front the reward waits for the slow motion and the settlement, whose menu opens as the chest
// lands, not after its second of clean-up; behind the town it pops up instead, and a running potion
// skips the slow motion and the menu alike.
TEST_F(MainBattleLocalServerTest, TheBossRewardShowsByWhereTheBattleRuns) {
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;
    int settlements = 0;
    double clearedAt = -1;
    double menuAt = -1;
    std::vector<std::size_t> popped;
    struct ClearedAt final : BattleRunTargets {
        explicit ClearedAt(double& at) : at(at) {}
        void FloorCleared(std::int32_t, const Message::BossReward&) override {
            at = platform::Time::timeAsDouble();
        }
        double& at;
    };
    BattleRunTargets::Install(std::make_shared<ClearedAt>(clearedAt));
    Results().floorBossSettlement = [&](const Rewards&) -> platform::Routine {
        ++settlements;
        menuAt = platform::Time::timeAsDouble();
        co_return;
    };
    Results().popFloorReward = [&popped](const Rewards& rewards) {
        popped.push_back(rewards.size());
    };
    struct Case {
        bool behind, potion;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        settlements = 0;
        popped.clear();
        Begin();
        manager->isRunBackGround_.SetValue(c.behind);  // the player went to the town
        manager->_isDrugAdded = c.potion;
        // The kills are not what this test is about: the floor's count is set at once.
        monsters->KillMonsterCount.SetValue(
            Config::StageTable::Instance()->GetStageByFloor(1).killingrequirement());
        float slowest = 1;
        LeaveFloor(1, [&slowest] { slowest = std::min(slowest, platform::Time::timeScale()); });
        const bool front = !c.behind && !c.potion;
        EXPECT_EQ(settlements, front ? 1 : 0) << c.behind << c.potion;
        if (front) {
            EXPECT_GE(clearedAt, 0);
            EXPECT_LT(menuAt - clearedAt, 0.5) << "the menu waited for the chest's clean-up";
        }
        ASSERT_EQ(popped.size(), c.behind ? 1u : 0u) << c.behind << c.potion;
        if (c.behind) {
            EXPECT_GT(popped[0], 0u);
        }
        EXPECT_EQ(slowest < 1, front) << c.behind << c.potion;
        EXPECT_EQ(Stored().floor(), 2u);
        manager->_isDrugAdded = false;
        manager->isRunBackGround_.SetValue(false);
    }
}

// A potion taken on the local server climbs two floors, each boss challenged at once; when it ends
// its counts open the result menu over the HUD. Smart idle then challenges the next boss by itself.
TEST_F(MainBattleLocalServerTest, APotionClimbsTwoFloorsAndSmartIdleTakesTheNextBoss) {
    std::optional<std::array<std::int64_t, 5>> shown;
    recordingHud->onTop = [] { return true; };
    Results().openDrugReward = [&shown](bool battleGroup,
                                        const std::array<std::int64_t, 5>& counts) {
        EXPECT_TRUE(battleGroup);
        shown = counts;
    };
    auto* potion = initial.add_items();
    potion->set_id(GameManager::DRUG_ITEM_ID);
    potion->set_count(1);
    Begin();
    bool took = false;
    IdleRequests::TakeDrug(*rest, [&](const Message::ResponseMsg&) {
        manager->TakeDrug();
        took = true;
    });
    ASSERT_TRUE(StepUntil([&] { return took; }, 30 * 60));
    EXPECT_EQ(UserData::Instance().GetItemCount(GameManager::DRUG_ITEM_ID), 0);
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentFloor() == 3 && !manager->IsInNextFloor(); },
                          30 * 600));
    manager->DrugTimeOver();
    Step();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ((*shown)[0], 2);
    EXPECT_GT((*shown)[1], 0);
    EXPECT_EQ(Stored().floor(), 3u);

    // Floor 3's boss was challenged with the potion still on; floor 4's waits for its kills.
    Config::ModeLimitSources::Install();  // the top floor from the stage table
    UserData::Instance().FinishGuide(2010);
    manager->AddSmartBattle();
    EXPECT_TRUE(StepUntil([&] { return manager->CurrentFloor() == 5; }, 30 * 1800));
    bool automatic = false;
    for (const auto& line : BattleEventLog::Lines())
        automatic = automatic || line.find(" autochallenge kills") != std::string::npos;
    EXPECT_TRUE(automatic);
}

// The main battle's entry asks for the offline reward when the player reported after the last
// login (never in the tutorials) and starts also when the request fails; the first battle's end
// guide asks for it once.
TEST_F(MainBattleLocalServerTest, TheOfflineRewardQuestionsOfTheEntriesAndTheFirstBattlesEnd) {
    const std::string offline = "/UlmarchGame/CharacterData/Offline";
    auto& user = UserData::Instance();
    user.InitWithProto(initial);
    Flint::ClientTime::setTime(platform::DateTime::UtcNow());
    user.SetLastLogin(Flint::ClientTime::Now() - platform::TimeSpan::FromHours(2));
    user.SetLastReport(Flint::ClientTime::Now() - platform::TimeSpan::FromHours(1));

    manager->_currentMode(GameMode::Tutorial2);
    server.ClearRequests();
    manager->StartGameUlmarch(nullptr, false);
    EXPECT_TRUE(StepUntil([&] { return manager->isGameStart(); }, 30 * 20));
    EXPECT_EQ(server.CountRequests(offline), 0u);
    manager->RealQuitGame(nullptr);

    // No server to answer: the request fails and the battle starts all the same.
    rest->API().SetValue("http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) +
                         "/UlmarchGame");
    manager->StartGameUlmarch(nullptr, false);
    EXPECT_TRUE(StepUntil(
        [&] { return manager->isGameStart() && manager->CurrentMode() == GameMode::Ulmarch; },
        30 * 30));
    rest->API().SetValue(server.ApiUrl());
    manager->RealQuitGame(nullptr);

    server.ClearRequests();
    manager->StartGameFirstInUlmarch(nullptr);
    EXPECT_TRUE(StepUntil([&] { return manager->isGameStart(); }, 30 * 20));
    for (std::uint32_t guide : {2000u, 2001u, 2001u})
        user.OnGuideFinished().Invoke(guide);
    EXPECT_TRUE(StepUntil([&] { return server.CountRequests(offline) > 0; }, 30 * 5));
    StepUntil([] { return false; }, 10);
    EXPECT_EQ(server.CountRequests(offline), 1u);
}

// The encounter start and the activity challenge's reward through the battle manager's seams: the
// encounter sends its form and stamps the teammate friend; the challenge hands on what was gained.
TEST_F(MainBattleLocalServerTest, TheEncounterStartAndTheChallengeRewardOnTheLocalServer) {
    GameManager::InstallSideFlowRequests();
    Encounters::InstallEncounterBattleRequests();
    Activities::InstallChallengeRewardRequest();
    std::mutex lock;
    std::vector<devserver::DevRequest::Field> form;
    const auto original =
        server.Endpoints().Find(devserver::DevService::Game, "/PVP/StartEncounter");
    ASSERT_TRUE(original);
    server.Endpoints().AddRaw(devserver::DevService::Game, "/PVP/StartEncounter",
                              [&, handle = original->Handle](const devserver::DevRequest& request) {
                                  std::lock_guard guard(lock);
                                  form = request.Fields();
                                  return handle(request);
                              });
    auto mate = std::make_shared<FriendData>();
    mate->SetID(77);
    UserData::Instance().Friends()->Add(mate);
    bool started = false;
    ASSERT_TRUE(BattleAnswers::Ask(
        EncounterMet{77, 0, [&] { started = true; }, [](std::string) { ADD_FAILURE(); }}));
    ASSERT_TRUE(StepUntil([&] { return started; }, 30 * 60));
    EXPECT_EQ(mate->LastSupportTime(), Flint::ClientTime::Now());
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(form, (std::vector<devserver::DevRequest::Field>{
                            {"teammate", "77"}, {"battleCfgId", "0"}, {"tile", "-1"}}));
    }

    Message::DrawMsg reward;
    reward.set_success(true);
    reward.set_message("3,1");
    auto* item = reward.add_rewards()->mutable_item();
    item->set_id(100008);
    item->set_count(UserData::Instance().GetItemCount(100008) + 5);
    server.Endpoints().Add<Message::DrawMsg>(
        devserver::DevService::Game, "/Activity2/GetChallengeReward",
        [reward](const devserver::DevRequest&) { return reward; });
    std::optional<ActivityRewards> gained;
    const DataStructs::DetailPlayerBattleInfo record;
    ASSERT_TRUE(BattleAnswers::Ask(ActivityChallengeWon{
        0, &record, &record, [&gained](const ActivityRewards& got) { gained = got; }}));
    ASSERT_TRUE(StepUntil([&] { return gained.has_value(); }, 30 * 60));
    ASSERT_EQ(gained->items.size(), 1u);
    EXPECT_EQ(gained->items[0].count(), 5);
    EXPECT_EQ(UserData::Instance().GetItemCount(100008), item->count());
}

}  // namespace
}  // namespace Orvex::Data::Test
