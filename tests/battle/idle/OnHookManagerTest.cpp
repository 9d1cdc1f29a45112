// The idle battle against a running local server: records going out as reports, the replies in the
// player's state and in the stored record alike, the boss reward hand-over, the focus rule, the
// offline reward menu and the fast battle; the report text and the menu's counts in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/GameManager.h"
#include "Messages/OnHookMsg.pb.h"
#include "battle/idle/IdleGuideTargets.h"
#include "battle/idle/OfflineRewardMenu.h"
#include "battle/idle/OnHookManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsTestSupport.h"
#include "data/gear/EquipDropConfigTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "data/modes/StageTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevReply.h"
#include "devserver/http/EndpointRegistry.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiSnapshot.h"
#include "state/local/LocalSettings.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "ui/popups/PopupFixture.h"
#include "state/updates/RewardAppliers.h"
#include "battle/idle/IdleRequests.h"

namespace Orvex::Data::test {
namespace {

using Message::BossReward;
using Message::OneBattleMsg;
using Message::ResponseMsg;
using platform::DateTime;
using platform::TimeSpan;

// Fixture with a running local server and a character created on it. The player's state exists
// twice, in UserData and in the server's store, and both start from the same record, so a test can
// apply a reply and compare the two. Records enter through the manager, Settled waits for the
// answers, and Stored reads the server's side.
class OnHookManagerTest : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The server runs before the session signs in to it and before its URL is handed to the
        // client.
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("57", R"({"Name":"Idle","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        // On success the message holds the new character's id as text.
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        Tables.LoadSample<Config::ResEarly30Table>();
        Tables.LoadSample<Config::PromotionConfigTable>();
        Tables.LoadSample<Config::HeroUpgradeTable>();
        Tables.LoadSample<Config::StageTable>();
        Tables.LoadSample<Config::SuccessiveKillingConfigTable>();
        Tables.LoadSample<Config::EquipDropConfigTable>();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        // The client uses the session's token, so its requests act for the character just created.
        rest->Token().SetValue(session.token);
        OnHookManager::Install();
        manager = platform::GameObject::Create("OnHook")->AddComponent<OnHookManager>();
        // This subscribes the trigger that sends records out as reports. The test of the list's
        // cap relies on ClearAndReset leaving it unsubscribed.
        manager->BeginObserveBattleLog();

        now = DateTime::UtcNow();
        // The client clock and the record times share one moment. The focus tests later move this
        // clock instead of waiting.
        Flint::ClientTime::setTime(now);
        // Starts from what the server stored at creation, so the fields not set here keep the
        // server's values.
        CharacterDataProto record = Stored();
        record.set_level(1);
        record.set_floor(1);
        record.set_gold(1000);
        // Reported a minute ago: the records ending now claim kills that minute allows.
        record.mutable_lastreport()->set_seconds(now.ToUnixTimeSeconds() - 60);
        // The same record goes to the store and to UserData. If one were left out, the comparisons
        // of gold and experience would start from different totals.
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        UserData::Instance().InitWithProto(record);
    }
    void TearDown() override {
        PopupFixture::TearDown();
        server.Stop();
        // The token is static, so it would otherwise carry over into the next test.
        Net::OXTCPManager::Token.clear();
    }

    // Parses a fresh copy on each call. Changing the copy has no effect on the server until it is
    // passed to SetCharacterData. The character must exist, since the look-up result is
    // dereferenced unchecked.
    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }
    // A record ending `secondsAgo` before the fixture's now (the server pays each report's kills
    // for the time since the last report's end).
    OneBattleMsg Group(int monsters, bool win = true, int secondsAgo = 0) const {
        // Starts from the manager's own record, then sets the fields the tests depend on. The
        // floor is the player's at the time of the call, while the end time counts from the
        // fixture's now even if the client clock has moved since.
        OneBattleMsg msg = manager->ApplyARecord();
        msg.set_monstercount(monsters);
        msg.set_win(win);
        msg.set_floor(static_cast<std::int32_t>(UserData::Instance().Floor()->Value()));
        msg.mutable_endtime()->set_seconds(now.ToUnixTimeSeconds() - secondsAgo);
        return msg;
    }
    // A boss record carries no monsters, so it adds no pay per kill. Its floor is given explicitly
    // and replaces the current floor that Group filled in; the default of 1 matches the fixture's
    // character.
    OneBattleMsg Boss(bool win, int floor = 1) const {
        OneBattleMsg msg = Group(0, win);
        msg.set_isboss(true);
        msg.set_successivekill(1);
        msg.set_floor(floor);
        return msg;
    }
    // Both parts are needed: CanReport covers a report in the background, which the RPC count
    // leaves out, and the count covers interactive requests. It says nothing about success, and it
    // is true at once when nothing was sent.
    bool Settled() {
        return StepUntil([&] { return manager->CanReport() && rest->NotReturnRpcCount() == 0; });
    }
    // How many frames a server reply takes is not fixed, so the limit is large and serves only to
    // end a test whose condition never comes true.
    template <class Cond>
    static bool StepUntil(Cond cond) {
        for (int frame = 0; frame < 200000 && !cond(); ++frame)
            Step();
        return cond();
    }
    // Every later request to `resource` answered by `answer` instead of the server's rules.
    void Answer(const std::string& resource, std::function<ResponseMsg()> answer) {
        // The handler stays registered after this call, so it holds its own copy of the answer.
        // The request's content is ignored.
        server.Endpoints().Add<ResponseMsg>(
            devserver::DevService::Game, resource,
            [answer](const devserver::DevRequest&) { return answer(); });
    }
    // Wraps the registered handler so that the server's rules still apply. The counter goes up
    // before the request is handled, so a count that has been reached does not mean that the reply
    // has arrived. It is atomic because the handler need not run on the test's thread, and it must
    // outlive the requests.
    void CountRequests(const std::string& resource, std::atomic<int>* count) {
        const auto original = server.Endpoints().Find(devserver::DevService::Game, resource);
        ASSERT_TRUE(original);
        server.Endpoints().AddRaw(devserver::DevService::Game, resource,
                                  [count, handle = original->Handle](const auto& request) {
                                      ++*count;
                                      return handle(request);
                                  });
    }

    devserver::DevServer server;
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    OnHookManager* manager = nullptr;
    DateTime now;
    ModelTest::PersistentFolder folder{"idle_battle"};
};

TEST_F(OnHookManagerTest, AWaveIsReportedAndTheReplyRaisesGoldInStateAndStoreAlike) {
    manager->Record(Group(4));
    // Record has already started the report, so a second one cannot begin before the reply.
    EXPECT_FALSE(manager->CanReport());
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(manager->BattleRecords().empty());
    // Rank 1 pays per monster: 15 gold each on floor 1.
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 1060);
    // 1000 + 4 * 15 = 1060 on both sides.
    EXPECT_EQ(Stored().gold(), 1060);
    EXPECT_DOUBLE_EQ(UserData::Instance().Exp()->Value(), Stored().exp());
    EXPECT_GT(Stored().exp(), 0.0);
}

// A character's first report (no report on its record yet) counts the minutes since the character
// was created, not none.
TEST_F(OnHookManagerTest, TheFirstReportCountsFromTheCharactersCreation) {
    CharacterDataProto record = Stored();
    record.set_level(2);
    // With no last report on the record, the creation time five minutes back is the one start the
    // server can count from.
    record.clear_lastreport();
    record.mutable_registertime()->set_seconds(now.ToUnixTimeSeconds() - 5 * 60);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    UserData::Instance().InitWithProto(record);
    manager->Record(Group(4));
    ASSERT_TRUE(Settled());
    // Five minutes of the base gold rate (the monsters pay nothing above rank 1).
    const float perMinute = OnHookCalculater::GetBaseGoldReward(UserData::Instance());
    ASSERT_GT(perMinute, 0.0f);
    // Four of the five minutes serve as the lower limit, which leaves a minute's pay as slack.
    // Counting from nothing would leave the gold at 1000.
    EXPECT_GE(Stored().gold(), 1000 + static_cast<std::int64_t>(4 * perMinute));
    // The report leaves its own time on the record, so the next one counts from there.
    EXPECT_TRUE(Stored().has_lastreport());
}

TEST_F(OnHookManagerTest, RecordsOfAReportInFlightAreQueuedMovedAndSentWithTheNext) {
    std::atomic<int> syncs = 0;
    CountRequests("/CharacterData/Sync", &syncs);
    // The records end 40 s, 20 s and 0 s before now, after a last report 60 s back. Each therefore
    // has time of its own in which its kills can be paid.
    manager->Record(Group(1, true, 40));
    manager->Record(Group(2, true, 20));  // in flight: queued
    manager->Record(Boss(false));         // a lost boss enters the list beside the report in flight
    // Only the normal record is held in the queue. The lost boss is in the main list already,
    // though the report in flight does not carry it.
    ASSERT_EQ(manager->QueuedRecords().size(), 1u);
    ASSERT_TRUE(Settled());
    // The reply removed only what it carried: the lost boss and the moved record wait.
    ASSERT_EQ(manager->BattleRecords().size(), 2u);
    EXPECT_TRUE(manager->QueuedRecords().empty());
    // Moving the queued record into the list does not send it. It takes the next Record to start a
    // second report.
    EXPECT_EQ(syncs, 1);
    manager->Record(Group(3));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(syncs, 2);
    EXPECT_TRUE(manager->BattleRecords().empty());
    // The three waves of 1, 2 and 3 monsters are each paid once: 1000 + 15 * 6 = 1090. The lost
    // boss adds nothing.
    EXPECT_EQ(Stored().gold(), 1000 + 15 * 6);
}

TEST_F(OnHookManagerTest, ARefusedReportKeepsItsRecordsForTheNext) {
    // The success flag is never set and reads as false, so the gold of 5 must not reach the
    // player.
    ResponseMsg refusal;
    refusal.set_message("busy");
    refusal.set_gold(5);
    Answer("/CharacterData/Sync", [refusal] { return refusal; });
    manager->Record(Group(2));
    ASSERT_TRUE(Settled());
    // The record is kept and the manager can report again, but nothing is sent until another
    // record comes in.
    EXPECT_EQ(manager->BattleRecords().size(), 1u);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 1000);  // nothing applied
    EXPECT_TRUE(Logged("busy"));
}

TEST_F(OnHookManagerTest, AReplyThatIsNoResponseKeepsTheRecords) {
    server.Endpoints().AddRaw(
        devserver::DevService::Game, "/CharacterData/Sync",
        [](const devserver::DevRequest&) { return devserver::DevReply::Text("not a reply"); });
    manager->Record(Group(2));
    // A reply that cannot be read must also end the report in flight. Otherwise CanReport would
    // stay false and this wait would fail.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(manager->BattleRecords().size(), 1u);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 1000);
}

TEST_F(OnHookManagerTest, AWonBossClimbsAFloorAndHandsItsRewardOver) {
    manager->Record(Boss(true));
    EXPECT_EQ(rest->NotReturnRpcCount(), 1);  // interactive
    std::optional<BossReward> handed;
    bool got = false;
    // The wait for the reward starts while the request is still out. The reward pointer may be
    // null, so got tells a call without a reward from no call at all, and the value is copied for
    // use after the callback.
    manager->StartCoroutine(manager->GetBossReward([&](const BossReward* reward) {
        got = true;
        if (reward != nullptr)
            handed = *reward;
    }));
    ASSERT_TRUE(StepUntil([&] { return got; }));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->items_size(), 2);
    EXPECT_EQ(UserData::Instance().Floor()->Value(), 2u);
    EXPECT_EQ(Stored().floor(), 2u);
    // The amount is left to the server's rules, so the test compares the two sides and then checks
    // only that gold has grown.
    EXPECT_EQ(UserData::Instance().Gold()->Value(), Stored().gold());
    EXPECT_GT(Stored().gold(), 1000);
    EXPECT_TRUE(manager->BattleRecords().empty());
}

TEST_F(OnHookManagerTest, AWonBossDuringAReportGoesOutAtOnceWithEveryListedRecord) {
    std::atomic<int> syncs = 0;
    CountRequests("/CharacterData/Sync", &syncs);
    manager->Record(Group(1));
    // Unlike a wave during a report, a won boss is not held back: it forces a second report while
    // the first is still out.
    manager->Record(Boss(true));
    EXPECT_EQ(rest->NotReturnRpcCount(), 1);  // the forced one is interactive
    // The counter rises before the server handles the request, so Settled must still follow to
    // wait for the replies.
    ASSERT_TRUE(StepUntil([&] { return syncs == 2; }));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(manager->BattleRecords().empty());
    EXPECT_EQ(Stored().floor(), 2u);
}

TEST_F(OnHookManagerTest, ABossOfAnotherFloorSetsOnlyTheFloor) {
    // The boss names floor 3 while the character stands on floor 1, so there is no climb and no
    // gold. The record is still used up, and the boss reward counts as received.
    manager->Record(Boss(true, 3));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(UserData::Instance().Floor()->Value(), 1u);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 1000);
    EXPECT_TRUE(manager->BattleRecords().empty());
    EXPECT_TRUE(manager->ReceivedBossFightReward());
}

TEST_F(OnHookManagerTest, RepliesAsTheServerMightSendThem) {
    ResponseMsg rank;
    rank.set_success(true);
    rank.set_gold(-5);  // a negative total leaves gold as it is
    rank.set_floor(120);
    rank.set_enterrank(true);
    Answer("/CharacterData/Sync", [rank] { return rank; });
    manager->Record(Group(1));
    ASSERT_TRUE(Settled());
    // The bar names the floor below the new one: floor 120 reads as 119.
    EXPECT_EQ(BarText(), "您已进入119层英雄榜");
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 1000);
    EXPECT_EQ(UserData::Instance().Floor()->Value(), 120u);

    // Keeps the rank flag and adds new gold and floor values, so any of them showing up would mean
    // that the missing success was ignored.
    ResponseMsg refused = rank;
    refused.set_success(false);
    refused.set_message("no");
    refused.set_gold(7777);
    refused.set_floor(5);
    Answer("/CharacterData/Sync", [refused] { return refused; });
    manager->Record(Group(1));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(UserData::Instance().Floor()->Value(), 120u);  // nothing applied
    EXPECT_EQ(manager->BattleRecords().size(), 1u);
}

// Notes the point types in the order of the calls and keeps repeats, so an extra refresh shows up
// as an extra entry.
class PointRecorder final : public UserDataServices {
public:
    void RefreshActivityPointState(std::int32_t pointType) override {
        refreshed.push_back(pointType);
    }
    std::vector<std::int32_t> refreshed;
};

TEST_F(OnHookManagerTest, ARaisedFloorRefreshesTheFloorActivityPoints) {
    // Player and points are locals handed over by address, so both are unset again before the test
    // returns.
    CoreTest::FakePlayer player;
    player.registerTime = Flint::ClientTime::Now().AddDays(-1);
    CoreTest::FakeActivityPoints points;
    points.byType = {{1, {1}}};  // one floor task, not yet begun
    Config::ConfigsExtensions::SetPlayer(&player);
    Config::ConfigsExtensions::SetActivityPoints(&points);
    auto recorder = std::make_shared<PointRecorder>();
    UserDataServices::Install(recorder);
    ResponseMsg raised;
    raised.set_success(true);
    raised.set_floor(2);
    Answer("/CharacterData/Sync", [raised] { return raised; });
    manager->Record(Group(1));
    ASSERT_TRUE(Settled());
    // The second reply names floor 2 again. No rise means no refresh, so the list keeps its single
    // entry.
    manager->Record(Group(1));  // the floor stays 2
    ASSERT_TRUE(Settled());
    EXPECT_EQ(recorder->refreshed, std::vector<std::int32_t>{1});
    UserDataServices::Install(nullptr);
    Config::ConfigsExtensions::SetActivityPoints(nullptr);
    Config::ConfigsExtensions::SetPlayer(nullptr);
}

TEST_F(OnHookManagerTest, ShownGainsPerKillAtRankOneByMinutesLaterAndCapped) {
    UserData& user = UserData::Instance();
    const std::int64_t shown = user.ShowedGold()->Value();
    manager->AddReward();
    EXPECT_EQ(user.ShowedGold()->Value(), shown + 15);  // 15 gold per kill on floor 1
    user.Level()->SetValue(2);
    // Above rank 1 the gain follows the time since the last report and not the kill. The expected
    // sum rounds the two minutes' pay up, so a rate of 10.3 a minute would add 21.
    user.SetLastReport(Flint::ClientTime::Now() - TimeSpan::FromMinutes(2));
    const float perMinute = OnHookCalculater::GetBaseGoldReward(user);
    manager->AddReward();
    EXPECT_EQ(user.ShowedGold()->Value(),
              shown + 15 + static_cast<std::int64_t>(std::ceil(2 * perMinute)));
    const double cap = Config::PromotionConfigTable::Instance()->GetMaxExp(
        user.Level()->Value(), user.InternalLevel()->Value());
    // One point below the cap with an hour to be paid: the gain has to stop at the cap, not go
    // past it.
    user.ShowedExp()->SetValue(cap - 1);
    user.SetLastReport(Flint::ClientTime::Now() - TimeSpan::FromMinutes(60));
    manager->AddReward();
    EXPECT_DOUBLE_EQ(user.ShowedExp()->Value(), cap);
}

TEST_F(OnHookManagerTest, SwitchedOffRecordsAreDropped) {
    manager->ReportSwitch = false;
    manager->Record(Group(2));
    EXPECT_TRUE(manager->BattleRecords().empty());
    // Nothing was sent, so the manager stays free to report. The record is neither listed nor held
    // for later.
    EXPECT_TRUE(manager->CanReport());
}

TEST_F(OnHookManagerTest, TheListDropsItsOldestNormalRecordPastTheCap) {
    manager->ReportSwitch = true;
    // No reports while the lists fill: the trigger stays unsubscribed.
    manager->ClearAndReset();
    // With the boss first, one record more than the cap goes in. The boss is the oldest but stays
    // at the front. The normal record with 0 monsters is dropped, so the one with 1 monster comes
    // second.
    manager->Record(Boss(false));
    for (int i = 0; i < OnHookManager::MaxRecords; ++i)
        manager->Record(Group(i));
    const auto held = manager->BattleRecords();
    ASSERT_EQ(static_cast<int>(held.size()), OnHookManager::MaxRecords);
    EXPECT_TRUE(held.front()->isboss());
    EXPECT_EQ(held[1]->monstercount(), 1);
}

TEST_F(OnHookManagerTest, TheServerRefusesAnUnreadableOrOversizedReport) {
    TestSupport::LocalServerCalls calls(server, 30000);
    // The calls are signed in, so the 400 is about the report and not about a missing token.
    calls.token = rest->Token().Value();
    EXPECT_EQ(calls.Status("/UlmarchGame/CharacterData/Sync", {{"report", "{not json"}}), 400);
    Message::BattleHookMsg big;
    // Runs up to and including MaxRecords, which makes the report one record too long.
    for (int i = 0; i <= OnHookManager::MaxRecords; ++i)
        *big.add_battles() = Group(1);
    EXPECT_EQ(
        calls.Status("/UlmarchGame/CharacterData/Sync", {{"report", SchemaCodec::ToJson(big)}}),
        400);
    // A refused report pays nothing, not even for the records that would have fitted.
    EXPECT_EQ(Stored().gold(), 1000);
}

TEST_F(OnHookManagerTest, TheReportTextIsTheProtobufJsonForm) {
    Message::BattleHookMsg report;
    OneBattleMsg& msg = *report.add_battles();
    msg.mutable_endtime()->set_seconds(1767225600);  // 2026-01-01T00:00:00Z
    msg.set_win(true);
    msg.set_monstercount(4);
    msg.set_floor(3);
    // A false inside a list is written out, while a single field at its default, such as the boss
    // flag here, is left out of the text.
    msg.add_autosellsetting(false);
    msg.add_autosellsetting(true);
    EXPECT_EQ(SchemaCodec::ToJson(report),
              R"({"Battles":[{"EndTime":"2026-01-01T00:00:00Z","Win":true,)"
              R"("AutoSellSetting":[false,true],"MonsterCount":4,"Floor":3}]})");
}

// Past 30 minutes the rule logs out instead (no application manager here): nothing is fetched and
// the records stay.
struct FocusCase {
    // Minutes by which the client clock moves between losing and regaining focus.
    double awayMinutes;
    // The value given to SetSmartOnHook for this case.
    bool smart;
    // The user's level for this case.
    int level;
    // Whether one offline request goes out and the waiting records are dropped.
    bool fetches;
};

TEST_F(OnHookManagerTest, TheFocusRuleByTimeAway) {
    // Both limits are tested to the second, 1 / 60 of a minute: exactly 10 minutes does not fetch
    // and a second more does; exactly 30 still fetches and a second more does not. The last case
    // lies in between but has smart off and level 1.
    const FocusCase cases[] = {
        {10.0, true, 2, false},  {10.0 + 1 / 60.0, true, 2, true},
        {30.0, true, 2, true},   {30.0 + 1 / 60.0, true, 2, false},
        {20.0, false, 1, false},
    };
    std::atomic<int> offline = 0;
    CountRequests("/CharacterData/Offline", &offline);
    for (const FocusCase& c : cases) {
        offline = 0;
        Lines.clear();
        UserData::Instance().Level()->SetValue(static_cast<std::uint32_t>(c.level));
        LocalSettings::Instance().SetSmartOnHook(c.smart);
        // The wave's report is settled first, then a lost boss leaves one record waiting. Without
        // it the check of the list at the end could not tell a fetch from no fetch.
        manager->Record(Group(1));
        ASSERT_TRUE(Settled());
        manager->Record(Boss(false));
        // Read anew for each case, because the clock keeps the time the previous case set.
        const DateTime left = Flint::ClientTime::Now();
        manager->OnApplicationFocus(false);
        Flint::ClientTime::setTime(left + TimeSpan::FromMinutes(c.awayMinutes));
        manager->OnApplicationFocus(true);
        if (c.fetches) {
            EXPECT_TRUE(StepUntil([&] { return offline == 1; })) << c.awayMinutes;
        } else {
            // Gives a request that should not exist some frames in which to show up before the
            // count is read.
            Step(30);
            EXPECT_EQ(offline, 0) << c.awayMinutes;
        }
        // When a fetch is expected, this runs as soon as the server has seen the request, so the
        // records must be gone without waiting for the reply.
        EXPECT_EQ(manager->BattleRecords().empty(), c.fetches) << c.awayMinutes;
        // Empties the lists, so that a record kept by this case does not count in the next.
        manager->ForceClear();
    }
}

TEST_F(OnHookManagerTest, FocusLostAgainMeasuresFromTheSecondLoss) {
    UserData::Instance().Level()->SetValue(2);
    std::atomic<int> offline = 0;
    CountRequests("/CharacterData/Offline", &offline);
    const DateTime start = Flint::ClientTime::Now();
    manager->OnApplicationFocus(false);
    Flint::ClientTime::setTime(start + TimeSpan::FromMinutes(5));
    manager->OnApplicationFocus(true);
    manager->OnApplicationFocus(false);
    // The second absence runs from minute 5 to minute 13. That is 8 minutes and too short to
    // fetch, while the 13 minutes since the first loss would have been enough.
    Flint::ClientTime::setTime(start + TimeSpan::FromMinutes(13));
    manager->OnApplicationFocus(true);
    Step(30);
    EXPECT_EQ(offline, 0);
}

TEST_F(OnHookManagerTest, AfterTwentyMinutesAwayTheOfflineRewardIsShown) {
    UserData::Instance().Level()->SetValue(2);
    CharacterDataProto record = Stored();
    record.set_level(2);
    // Moves the last report on the server's side to 20 minutes ago, so the server has the same
    // span to pay as the client clock is about to skip.
    record.mutable_lastreport()->set_seconds(now.ToUnixTimeSeconds() - 20 * 60);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    const DateTime left = Flint::ClientTime::Now();
    manager->OnApplicationFocus(false);
    Flint::ClientTime::setTime(left + TimeSpan::FromMinutes(20));
    manager->OnApplicationFocus(true);
    OfflineRewardMenu* menu = nullptr;
    // The menu opens after the reply has come, so the test polls for it and keeps the pointer.
    ASSERT_TRUE(
        StepUntil([&] { return (menu = Global->getMenu<OfflineRewardMenu>()) != nullptr; }));
    EXPECT_NE(menu->_offlineTime->Text().find("20分"), std::string::npos)
        << menu->_offlineTime->Text();
    EXPECT_EQ(UserData::Instance().Gold()->Value(), Stored().gold());
    EXPECT_GT(Stored().gold(), 1000);
    // The picture has to be taken before the wait below, because the menu closes itself.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/offline-reward.png",
                                       platform::ui::UiSnapshot::Render());
    // Half a second past the menu's own closing time.
    StepSeconds(OfflineRewardMenu::CloseAfterSeconds + 0.5f);
    EXPECT_EQ(Global->getMenu<OfflineRewardMenu>(), nullptr);
}

TEST_F(OnHookManagerTest, AnOfflineRewardWhileAGuideRunsIsAppliedWithoutItsMenu) {
    // Reports a guide as running at all times, which is the one condition that keeps the menu away
    // here.
    struct Running final : IdleGuideTargets {
        bool GuideRunning() override { return true; }
    };
    IdleGuideTargets::Install(std::make_shared<Running>());
    UserData::Instance().Level()->SetValue(2);
    const DateTime left = Flint::ClientTime::Now();
    manager->OnApplicationFocus(false);
    Flint::ClientTime::setTime(left + TimeSpan::FromMinutes(15));
    manager->OnApplicationFocus(true);
    // Changed gold shows that the reply was applied. The frames after it give a menu the chance to
    // open before its absence is checked.
    ASSERT_TRUE(StepUntil([&] { return UserData::Instance().Gold()->Value() != 1000; }));
    Step(3);
    EXPECT_EQ(Global->getMenu<OfflineRewardMenu>(), nullptr);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), Stored().gold());
    // The installed targets are global, so they are removed for the tests that follow.
    IdleGuideTargets::Install(nullptr);
}

TEST_F(OnHookManagerTest, AnOfflineReplyWithoutExperienceOrLevelStartsRankTwo) {
    ResponseMsg reply;
    reply.set_success(true);
    reply.set_gold(2000);
    Answer("/CharacterData/Offline", [reply] { return reply; });
    bool answered = false;
    IdleRequests::GetOfflineReward(*rest, [&](const ResponseMsg&) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    // The reply sets neither level nor experience, yet the user goes from level 1 to 2 and the
    // current level reads 1.
    EXPECT_EQ(UserData::Instance().Level()->Value(), 2u);
    EXPECT_EQ(UserData::Instance().CurrentLevel()->Value(), 1u);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 2000);
}

// Needs no fixture: the texts and counts come from static functions that take seconds.
TEST(OfflineRewardTexts, SpansAndMonsters) {
    EXPECT_EQ(OfflineRewardMenu::OfflineTimeText(45), "你离开的这段时间（不到1分）");
    EXPECT_EQ(OfflineRewardMenu::OfflineMonsters(45), 15);
    // Below an hour only the minutes are written. From an hour on the text has both parts: 125
    // minutes is 2 hours and 5 minutes.
    EXPECT_EQ(OfflineRewardMenu::OfflineTimeText(59 * 60), "你离开的这段时间（59分）");
    EXPECT_EQ(OfflineRewardMenu::OfflineTimeText(125 * 60), "你离开的这段时间（2时5分）");
    // One monster for every 3 seconds: 45 s gives 15, and 125 * 60 = 7500 s gives 2500.
    EXPECT_EQ(OfflineRewardMenu::OfflineMonsters(125 * 60), 2500);
    // A report time before the one before counts as no time away.
    EXPECT_EQ(OfflineRewardMenu::OfflineTimeText(-600), "你离开的这段时间（不到1分）");
    EXPECT_EQ(OfflineRewardMenu::OfflineMonsters(-600), 0);
    // 120 plus one minute per earlier fast battle, at most 180; a count of 0 reads as the first.
    const std::pair<int, int> fast[] = {{1, 120}, {11, 130}, {61, 180}, {90, 180}, {0, 120}};
    // The 11th battle gives 120 + 10 = 130 and the 61st reaches 180. The 90th would give 209 and
    // is held at 180.
    for (const auto& [count, minutes] : fast)
        EXPECT_EQ(OfflineRewardMenu::FastBattleMinutes(count), minutes) << count;
}

TEST_F(OnHookManagerTest, FastBattlesFreeThenPaidWithDiamonds) {
    UserData::Instance().Diamond()->SetValue(80);
    CharacterDataProto record = Stored();
    // The diamonds are set on both sides, because the server decides whether the player can pay
    // and the client shows the balance.
    record.set_diamond(80);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    std::vector<ResponseMsg> replies;
    IdleRequests::RequestFastBattle(*rest, [&](const ResponseMsg& r) { replies.push_back(r); });
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(replies[0].totalfastbattlecount(), 1);
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 80);  // the first is free
    // The rank the paid experience reaches, as the server sent it.
    EXPECT_GT(replies[0].currentlevel(), 1u);
    EXPECT_EQ(UserData::Instance().CurrentLevel()->Value(), replies[0].currentlevel());
    // Counts the logged purchases, which tells a paid battle from a free one.
    const auto purchases = [this] {
        return std::count_if(Lines.begin(), Lines.end(), [](const std::string& l) {
            return l.find("Offerwall purchase 快速战斗 x1") != std::string::npos;
        });
    };
    EXPECT_EQ(purchases(), 0);  // nothing was spent
    IdleRequests::RequestFastBattle(*rest, [&](const ResponseMsg& r) { replies.push_back(r); });
    ASSERT_TRUE(StepUntil([&] { return replies.size() == 2; }));
    // The second battle costs 50: 80 - 50 = 30. The 30 left over cannot pay for a third.
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 30);
    EXPECT_EQ(Stored().diamond(), 30);
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(UserData::Instance().TotalFastBattleCount()->Value(), 2);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), Stored().gold());
    // Too few diamonds: refused, shown, nothing applied and no callback.
    IdleRequests::RequestFastBattle(*rest, [&](const ResponseMsg& r) { replies.push_back(r); });
    // A refusal does not run the callback, so the end of the request is the sign to wait for.
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    Step(3);
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(BarText(), "购买失败");
    EXPECT_EQ(UserData::Instance().TotalFastBattleCount()->Value(), 2);
}

TEST_F(OnHookManagerTest, AFastBattleShowsTwoHoursInTheRewardMenu) {
    OfflineRewardMenu* menu = nullptr;
    IdleRequests::RequestFastBattle(*rest, [&](const ResponseMsg& reply) {
        // The menu opens inside the callback, where the reply it is filled from is at hand. The
        // assertion there leaves only the lambda, and the wait below then fails because menu stays
        // null.
        menu = Battle->popMenuImmediate<OfflineRewardMenu>(OfflineRewardMenu::MenuName);
        ASSERT_NE(menu, nullptr);
        menu->InitializeFastBattle(reply);
    });
    ASSERT_TRUE(StepUntil([&] { return menu != nullptr; }));
    // The first fast battle is worth 120 minutes, and the zero minutes are still written.
    EXPECT_EQ(menu->_offlineTime->Text(), "快速战斗（2时0分）");
    // 120 minutes are 7200 s, and at one monster per 3 s that makes 2400.
    EXPECT_NE(menu->_monsterCount->Text().find("2400"), std::string::npos);
    EXPECT_EQ(UserData::Instance().Gold()->Value(), Stored().gold());
}

TEST_F(OnHookManagerTest, AFastBattleWithoutItsPaymentItemSkipsThePaymentWithOneError) {
    ResponseMsg reply;
    reply.set_success(true);
    reply.set_gold(1500);
    // The reply succeeds and counts the battle but names no item as payment. The gold is still
    // applied and the callback still runs, while the diamonds stay as they were.
    reply.set_totalfastbattlecount(1);
    Answer("/CharacterData/FastBattle", [reply] { return reply; });
    UserData::Instance().Diamond()->SetValue(70);
    bool called = false;
    IdleRequests::RequestFastBattle(*rest, [&](const ResponseMsg&) { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 1500);
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 70);
    EXPECT_TRUE(Logged("names no paying item"));
}

// The potion on the local server: one spent per request, the held count following the reply; none
// held, or an accepted reply that names no used item, is refused with 10209 and applies nothing.
TEST_F(OnHookManagerTest, APotionSpendsOneAndARefusalChangesNothing) {
    // One potion is placed in the store and in UserData alike.
    CharacterDataProto record = Stored();
    auto* potion = record.add_items();
    potion->set_id(GameManager::DRUG_ITEM_ID);
    potion->set_count(1);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    UserData::Instance().InitWithProto(record);
    int taken = 0;
    IdleRequests::TakeDrug(*rest, [&](const ResponseMsg& reply) {
        ++taken;
        // The used item's count is what is left after the use, not the number used.
        EXPECT_EQ(reply.useditem().count(), 0);
    });
    ASSERT_TRUE(StepUntil([&] { return taken == 1; }));
    EXPECT_EQ(UserData::Instance().GetItemCount(GameManager::DRUG_ITEM_ID), 0);

    // None left on the server; then a reply without the used item although the player holds one.
    IdleRequests::TakeDrug(*rest, [&](const ResponseMsg&) { ++taken; });
    // The refused request does not call back, so the test waits for the request itself to end.
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    Step(3);
    EXPECT_EQ(BarText(), "使用瞬移药水失败");
    ResponseMsg bare;
    bare.set_success(true);
    Answer("/CharacterData/TakeDrug", [bare] { return bare; });
    // Gives the player two potions in the local state alone, while the store still has none. The
    // bare reply skips the server's check, so the refusal has to come from the client.
    Data::Rewards::SetLocalItemData(GameManager::DRUG_ITEM_ID, 2, true, "默认");
    IdleRequests::TakeDrug(*rest, [&](const ResponseMsg&) { ++taken; });
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    Step(3);
    // Still the one call from the first potion: neither refused request ran its callback.
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(UserData::Instance().GetItemCount(GameManager::DRUG_ITEM_ID), 2);
    // Starts at -1 so that a missing entry differs from a count of 0. The spent potion stays on
    // the record with 0.
    std::int64_t stored = -1;
    const CharacterDataProto after = Stored();
    for (const auto& item : after.items()) {
        if (item.id() == GameManager::DRUG_ITEM_ID)
            stored = item.count();
    }
    EXPECT_EQ(stored, 0);
}

}  // namespace
}  // namespace Orvex::Data::test
