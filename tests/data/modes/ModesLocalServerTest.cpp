// The game modes against the running local server: a signed-in player finishes a trial floor and a
// boss difficulty, the replies move the recorded state and the stored record, the bundle's tables
// answer that floor's chests and that boss, and socket command 207 answers the floor's ranking.
#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/time_util.h>
#include <httplib.h>

#include "DataStructs/RankData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "Messages/RaidMsg.pb.h"
#include "Messages/VitalityMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/idle/IdleTestSupport.h"
#include "RecordingPlayMethodSink.h"
#include "framework/schema/SchemaCodec.h"
#include "support/CharacterRecords.h"
#include "support/LocalServerSession.h"
#include "data/core/MapEntries.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/ChestConfigTable.h"
#include "data/modes/ModeLimitSources.h"
#include "data/modes/BonusHunterTable.h"
#include "data/modes/IRaidStateSink.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "data/modes/RaidReplyRules.h"
#include "data/modes/TeamWorkTable.h"
#include "data/modes/TrialConfigTable.h"
#include "devserver/DevServer.h"
#include "devserver/modes/FloorRanks.h"
#include "devserver/state/DevState.h"
#include "net/Integrity.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::Data {
namespace {

using Message::PlayMethodMsg;
using Net::OXTCPManager;
using ModesOp = PlayMethodReplyRules::Operation;

class ModesLocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        server.Start();
        Config::ModeLimitSources::Install();
        const auto created = session.SignInAndCreate("33", R"({"Name":"Ivo"})");
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        // A player with diamonds to buy attempts with, and the day's trial attempts spent (a new
        // character holds three).
        auto record = Stored();
        EXPECT_EQ(record.trialchance(), 3);
        record.set_diamond(200);
        record.set_trialchance(0);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
    }
    void TearDown() override {
        subscriptions.Dispose();
        platform::Engine::Instance().Reset();
        server.Stop();
        OXTCPManager::Token.clear();
    }

    template <class Reply>
    Reply Post(const std::string& path, const httplib::Params& fields) {
        return session.Post<Reply>(path, fields);
    }
    // The game endpoint's reply applied to the recording sink.
    bool Play(ModesOp op, const std::string& path, const httplib::Params& fields = {}) {
        return PlayMethodReplyRules::Apply(op, Post<PlayMethodMsg>("/UlmarchGame" + path, fields),
                                           sink);
    }
    CharacterDataProto Stored() {
        return SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }

    devserver::DevServer server;
    platform::rx::CompositeDisposable subscriptions;
    ModesTest::RecordingPlayMethodSink sink;
    IdleTest::TableSet tables;
    TestSupport::LocalServerSession session{server};
    std::string& token = session.token;
    std::uint32_t characterId = 0;
};

TEST_F(ModesLocalServerTest, ATrialFloorAndABossDifficultyMoveTheRecordedState) {
    // Trial: no attempt, buy one (10 diamonds, the day's first), enter, finish the first floor at
    // full progress: its three chests of type 11 open one drawn treasure, paid three times and
    // doubled in the sample's open trial double-reward window.
    EXPECT_FALSE(Play(ModesOp::EnterTrial, "/Trial/EnterTrial",
                      {{"moppingUp", "False"}, {"battleCfgId", "0"}}));
    EXPECT_TRUE(Play(ModesOp::BuyTrialTimes, "/Trial/BuyTrialTimes"));
    EXPECT_TRUE(Play(ModesOp::EnterTrial, "/Trial/EnterTrial",
                     {{"moppingUp", "False"}, {"battleCfgId", "0"}}));
    const auto finished =
        Post<PlayMethodMsg>("/UlmarchGame/Trial/FinishTrial", {{"progress", "100"}});
    std::map<std::uint32_t, std::int64_t> paid;
    for (const auto& reward : finished.rewards())
        paid[reward.key()] = reward.value();
    const std::vector<std::map<std::uint32_t, std::int64_t>> treasures{
        {{100001, 6 * 1100}}, {{100001, 6 * 550}, {100003, 6}}, {{102001, 6}}};
    EXPECT_NE(std::find(treasures.begin(), treasures.end(), paid), treasures.end());
    EXPECT_TRUE(PlayMethodReplyRules::Apply(ModesOp::FinishTrial, finished, sink));
    const std::int32_t trial = Config::TrialConfigTable::GetSaveCode(1, 2, 0);  // on to floor 2
    std::vector<std::string> written{"Diamond=190",   "DiamondConsume=10",
                                     "TrialChance=1", "TrialBuyDaily=1",
                                     "TrialChance=0", "Trial=" + std::to_string(trial)};
    for (const auto& item : finished.items())
        written.push_back("Item" + std::to_string(item.id()) + "=" + std::to_string(item.count()));
    EXPECT_EQ(sink.writes, written);
    EXPECT_EQ(Stored().gold(), paid[100001]);

    // Boss 1, difficulty 0: buy, enter, finish; the second entry is a sweep settled at once.
    sink.writes.clear();
    const std::uint32_t code = Config::BossFightConfigTable::GetFightCode(1, 0);
    EXPECT_TRUE(Play(ModesOp::BuyBossFightTimes, "/BossFight/BuyBossFightTimes"));
    EXPECT_TRUE(Play(ModesOp::EnterBossFight, "/BossFight/EnterBossFight",
                     {{"progress", std::to_string(code)}, {"battleCfgId", "0"}}));
    EXPECT_TRUE(Play(ModesOp::FinishBossFight, "/BossFight/FinishBossFight",
                     {{"bossMsg", R"({"progress":)" + std::to_string(code) + "}"},
                      {"battleRecord", "{}"},
                      {"battleRecordVs", "{}"}}));
    // The won fight pays the first difficulty's gold, as its sweeps will. A drawn treasure may have
    // paid diamonds (100003).
    const std::int64_t diamonds = 190 + paid[100003];
    EXPECT_EQ(sink.writes,
              (std::vector<std::string>{"Diamond=" + std::to_string(diamonds - 10),
                                        "DiamondConsume=20", "BossFightChance=1",
                                        "BossFightBuyDaily=1", "BossFightChance=0", "BossFight1=1",
                                        "Item100001=" + std::to_string(paid[100001] + 100)}));
    EXPECT_TRUE(Play(ModesOp::BuyBossFightTimes, "/BossFight/BuyBossFightTimes"));
    const auto sweep = Post<PlayMethodMsg>("/UlmarchGame/BossFight/EnterBossFight",
                                           {{"progress", "0"}, {"battleCfgId", "0"}});
    EXPECT_TRUE(sweep.success());
    EXPECT_FALSE(sweep.rewards().empty());
    // The floor-boss announcement stores nothing and answers with the server's time.
    const auto announce = Post<Message::CommonMsg>("/UlmarchGame/BossFight/FightWithBoss", {});
    EXPECT_TRUE(announce.success());
    google::protobuf::Timestamp told;
    const auto& text = announce.message();
    ASSERT_GE(text.size(), 2u);
    EXPECT_TRUE(
        google::protobuf::util::TimeUtil::FromString(text.substr(1, text.size() - 2), &told))
        << text;
    EXPECT_GT(told.seconds(), 0);

    const CharacterDataProto record = Stored();
    EXPECT_EQ(record.trial(), trial);
    EXPECT_EQ(record.trialchance(), 0);
    EXPECT_EQ(record.diamond(), diamonds - 30);  // 10 for the trial, 10 and 20 for the boss
    ASSERT_NE(MapEntries::Find(record.bossfightdata().contents(), 1u), nullptr);
    EXPECT_EQ(MapEntries::Find(record.bossfightdata().contents(), 1u)->value(), 1);

    // Bad input answers 400 and changes nothing.
    EXPECT_EQ(session.Status("/UlmarchGame/BossFight/FinishBossFight", {{"bossMsg", "{"}}), 400);
    EXPECT_EQ(session.Status("/UlmarchGame/Trial/FinishTrial", {{"progress", "101"}}), 400);
    EXPECT_EQ(Stored().SerializeAsString(), record.SerializeAsString());

    // The bundle's tables answer the chests of the new code and the boss just won.
    session.ReadTablesFromBundle();
    Config::TrialConfigTable::ReloadConfigStatic();
    Config::ChestConfigTable::ReloadConfigStatic();
    Config::BossFightConfigTable::ReloadConfigStatic();
    const auto trials = Config::TrialConfigTable::Instance();
    ASSERT_NE(trials, nullptr);
    const auto chests = trials->GetChests(record.trial(), record.level());
    EXPECT_EQ(chests,
              (Config::TrialConfigTable::Chests{{11, 3}}));  // floor 1's chests at full progress
    IdleTest::ScriptedRandom draw({}, {0.1});
    EXPECT_EQ(Config::ChestConfigTable::Instance()->GetRewards(chests, draw).at(100001), 3 * 1100);
    const auto bosses = Config::BossFightConfigTable::Instance();
    const auto& boss = bosses->GetBossConfigById(Config::BossFightConfigTable::BossIdOfCode(code));
    EXPECT_EQ(bosses->GetBossConfigByDifficulty(boss, record.level(), 0).battlepoint(), 1000u);
    EXPECT_EQ(Config::TrialConfigTable::GetMaxLevel(),
              2 * 256 + 2);  // the limit table opens trial 2
}

// With no attempt left, a festival fight and a trial battle take one of the mode's tickets, listed
// with its new total; the attempts stay at 0, and with neither left the entry is refused and the
// record stays as it was.
TEST_F(ModesLocalServerTest, ATicketPaysForAnEntryOnceNoAttemptIsLeft) {
    struct Case {
        std::string path;
        httplib::Params fields;
        std::uint32_t ticket;
    };
    const std::vector<Case> cases{
        {"/BossFight/EnterBossFight", {{"progress", "0"}, {"battleCfgId", "0"}}, 106001},
        {"/Trial/EnterTrial", {{"moppingUp", "True"}, {"battleCfgId", "0"}}, 106002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto record = Stored();
        record.set_bossfightchance(0);
        record.set_trialchance(0);
        TestSupport::HoldItem(record, c.ticket, 2);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        for (std::int64_t left : {1, 0}) {
            const auto entered = Post<PlayMethodMsg>("/UlmarchGame" + c.path, c.fields);
            ASSERT_TRUE(entered.success()) << entered.message();
            EXPECT_EQ(entered.chance(), 0);
            ASSERT_EQ(entered.items_size(), 1);
            EXPECT_EQ(entered.items(0).id(), c.ticket);
            EXPECT_EQ(entered.items(0).count(), left);
        }
        const auto spent = Stored();
        const auto refused = Post<PlayMethodMsg>("/UlmarchGame" + c.path, c.fields);
        EXPECT_FALSE(refused.success());
        EXPECT_EQ(refused.message(), "次数不足");
        EXPECT_EQ(Stored().SerializeAsString(), spent.SerializeAsString());
    }
}

// A sweep of a won difficulty adds the gold it shows, once per paid attempt.
TEST_F(ModesLocalServerTest, ASweepAddsTheGoldItShows) {
    auto record = Stored();
    record.set_bossfightchance(1);
    MapEntries::Set(record.mutable_bossfightdata()->mutable_contents(), 1u, 1);
    const std::int64_t gold = record.gold();
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    const auto sweep = Post<PlayMethodMsg>("/UlmarchGame/BossFight/EnterBossFight",
                                           {{"progress", "0"}, {"battleCfgId", "0"}});
    ASSERT_TRUE(sweep.success()) << sweep.message();
    ASSERT_EQ(sweep.rewards_size(), 1);
    const auto* paid = MapEntries::Find(sweep.rewards(), 100001u);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(Stored().gold(), gold + paid->value());
    ASSERT_EQ(sweep.items_size(), 1);
    EXPECT_EQ(sweep.items(0).count(), gold + paid->value());
    EXPECT_FALSE(Post<PlayMethodMsg>("/UlmarchGame/BossFight/EnterBossFight",
                                     {{"progress", "0"}, {"battleCfgId", "0"}})
                     .success());
    EXPECT_EQ(Stored().gold(), gold + paid->value());
}

TEST_F(ModesLocalServerTest, FloorRankingOverTheSocket) {
    devserver::FloorRanks::AddClear(server.State(), characterId, 3, 42.5f);
    EXPECT_TRUE(Post<Message::CommonMsg>("/UlmarchGame/CharacterData/LeaveMsg",
                                         {{"floor", "3"}, {"msg", "<b>hi</b> & bye"}})
                    .success());
    EXPECT_FALSE(Post<Message::CommonMsg>("/UlmarchGame/CharacterData/LeaveMsg",
                                          {{"floor", "4"}, {"msg", "x"}})
                     .success());

    auto* manager = session.ConnectSocket(subscriptions);
    ASSERT_NE(manager, nullptr);

    const auto ask = [&](std::uint64_t floor) {
        auto request = std::make_shared<Message::SingleIdMsg>();
        request->set_id(floor);
        bool done = false;
        std::shared_ptr<Message::FloorTimeRankMsg> reply;
        manager->Call<Message::FloorTimeRankMsg>(
            Net::RPCCmd::GetFloorTimeRank, request,
            [&](const std::shared_ptr<Message::FloorTimeRankMsg>& r) {
                reply = r;
                done = true;
            });
        EXPECT_TRUE(TestSupport::LocalServerSession::StepUntil([&] { return done; }));
        return reply;
    };
    const auto ranking = ask(3);
    ASSERT_NE(ranking, nullptr);
    const auto* floor = MapEntries::Find(ranking->players(), 3u);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->value().players_size(), 1);
    EXPECT_EQ(floor->value().players(0).data().name(), "Ivo");
    EXPECT_FLOAT_EQ(floor->value().players(0).seconds(), 42.5f);
    EXPECT_EQ(floor->value().players(0).message(), "<b>hi</b> & bye");
    EXPECT_EQ(ask(5), nullptr);  // nobody cleared it: an empty body, no ranking
}

// Records the raid writes as lines, in order.
class RaidLines final : public IRaidStateSink {
public:
    std::vector<std::string> writes;
    void SetRaidChance(std::int32_t v) override {
        writes.push_back("RaidChance=" + std::to_string(v));
    }
    void SetRaidAssistantChance(std::int32_t v) override {
        writes.push_back("RaidAssistantChance=" + std::to_string(v));
    }
    void SetRaidCount(std::int32_t v) override {
        writes.push_back("RaidCount=" + std::to_string(v));
    }
    void SetItemCount(std::uint32_t id, std::int64_t total) override {
        writes.push_back("Item" + std::to_string(id) + "=" + std::to_string(total));
    }
    void AdvanceAssistTask(std::int32_t amount) override {
        writes.push_back("Assist+" + std::to_string(amount));
    }
    bool ShouldUpdateHeroTask(std::int32_t, std::int32_t) const override { return false; }
    void RefreshHeroTasks() override { writes.push_back("HeroTasks"); }
};

TEST_F(ModesLocalServerTest, ASoloRaidAndAHunt) {
    auto record = Stored();
    record.set_raidchance(1);
    record.set_vitalityhp(1);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    const std::string code = std::to_string(Config::TeamWorkTable::GetCode(1, 2, 0));

    RaidLines raid;
    EXPECT_TRUE(RaidReplyRules::ApplyEnter(
        Post<Message::RaidMsg>("/UlmarchGame/Raid/Enter", {{"mapid", code}}), raid));
    const auto rewards = RaidReplyRules::ApplyWin(
        Post<Message::RaidMsg>(
            "/UlmarchGame/Raid/Win",
            {{"mapid", code}, {"isWin", "True"}, {"battleRecord", "{}"}, {"battleRecordVs", "{}"}}),
        std::stoi(code), true, raid);
    // Then the new totals of the rewards the server kept, one write each.
    ASSERT_FALSE(rewards.empty());
    ASSERT_EQ(raid.writes.size(), 4 + rewards.size());
    EXPECT_EQ(std::vector<std::string>(raid.writes.begin(), raid.writes.begin() + 4),
              (std::vector<std::string>{"RaidChance=0", "RaidAssistantChance=0", "RaidCount=1",
                                        "Assist+1"}));
    EXPECT_EQ(raid.writes[4].rfind("Item100001=", 0), 0u);
    EXPECT_EQ(rewards.front().id(), 100001u);  // the sample row's sure drop
    EXPECT_FALSE(RaidReplyRules::ApplyEnter(
        Post<Message::RaidMsg>("/UlmarchGame/Raid/Enter", {{"mapid", code}}), raid));
    EXPECT_EQ(Stored().raidcount(), 1);
    // With no attempt left a raid ticket pays for the entry, its new total listed.
    record = Stored();
    TestSupport::HoldItem(record, 106004, 1);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    raid.writes.clear();
    EXPECT_TRUE(RaidReplyRules::ApplyEnter(
        Post<Message::RaidMsg>("/UlmarchGame/Raid/Enter", {{"mapid", code}}), raid));
    EXPECT_EQ(raid.writes, (std::vector<std::string>{"Item106004=0"}));
    EXPECT_EQ(Stored().raidchance(), 0);

    session.ReadTablesFromBundle();
    Config::BonusHunterTable::ReloadConfigStatic();
    const auto hunts = Config::BonusHunterTable::Instance();
    ASSERT_NE(hunts, nullptr);
    const auto start = Post<Message::VitalityMsg>(
        "/UlmarchGame/Vitality/Start", {{"index", "1"}, {"battleCfgId", "0"}, {"tile", "0"}});
    const auto* hunt = RaidReplyRules::StartedHunt(start, Config::BonusHunterType::Bandit, *hunts);
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(hunt->timelimit(), 60);
    EXPECT_EQ(hunt->monsters(0).monsters(), 106u);
    const auto tired = Post<Message::VitalityMsg>(
        "/UlmarchGame/Vitality/Start", {{"index", "1"}, {"battleCfgId", "0"}, {"tile", "0"}});
    EXPECT_EQ(RaidReplyRules::StartedHunt(tired, Config::BonusHunterType::Bandit, *hunts), nullptr);
    EXPECT_EQ(Stored().vitalityhp(), 0);
}

// A point bought up to the maximum, an expansion raising it, and the bonus of ten won hunts: an
// artifact of the settings row's reward ids, the success count started again.
TEST_F(ModesLocalServerTest, TheHuntEconomy) {
    using Message::CommonMsgWithParam;
    const auto call = [&](const std::string& op) {
        return Post<CommonMsgWithParam>("/UlmarchGame/Vitality/" + op, {});
    };
    EXPECT_TRUE(call("AddHP").success());
    EXPECT_EQ(Stored().vitalityhp(), 1);
    EXPECT_EQ(Stored().diamond(), 180);  // 20 diamonds a point

    auto record = Stored();
    record.set_vitalityhp(5);
    record.set_vitalitysucesscount(9);
    record.add_supporterartifacts()->set_id(7);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    const auto full = call("AddHP");
    EXPECT_FALSE(full.success());
    EXPECT_EQ(full.message(), "体力已满");
    const auto expanded = Post<Message::VitalityMsg>("/UlmarchGame/Vitality/ExpandMaxHP", {});
    ASSERT_TRUE(expanded.success());
    ASSERT_EQ(expanded.items_size(), 1);
    EXPECT_EQ(expanded.items(0).count(), 160);
    EXPECT_TRUE(call("AddHP").success());  // 6 of 5 + 1
    EXPECT_EQ(Stored().vitalityexpansion(), 1);
    EXPECT_EQ(Stored().vitalityhp(), 6);

    EXPECT_FALSE(call("Bonus").success());  // 9 of 10 successes
    record = Stored();
    record.set_vitalitysucesscount(10);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    const auto bonus = call("Bonus");
    ASSERT_TRUE(bonus.success());
    const auto artifact = SchemaCodec::ParseJson<SupporterArtifactProto>(bonus.param());
    EXPECT_EQ(artifact.id(), 8u);
    EXPECT_TRUE(artifact.eid() == 3001u || artifact.eid() == 4001u || artifact.eid() == 5001u)
        << artifact.eid();
    EXPECT_EQ(Stored().vitalitysucesscount(), 0);
    EXPECT_EQ(Stored().supporterartifacts_size(), 2);

    // Without the price nothing is bought and nothing changes.
    record = Stored();
    record.set_diamond(19);
    record.set_vitalityhp(0);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    EXPECT_FALSE(call("AddHP").success());
    EXPECT_FALSE(Post<Message::VitalityMsg>("/UlmarchGame/Vitality/ExpandMaxHP", {}).success());
    EXPECT_EQ(Stored().SerializeAsString(), record.SerializeAsString());
}

}  // namespace
}  // namespace Orvex::Data
