// The duel's and the single boss's requests against the running local server with the sample
// fellow as the opponent: a won duel stores the ranking it moved to and keeps the chosen opponent, a
// lost one reports Success false and moves nothing; the arena's record is created once and updated
// in place, a purchase moves only its counter, a refusal leaves the store alone, and a won duel (its
// pairs in order) shows in the own rank, the top list and the blocks; a single-boss attempt stores
// the reply's HP percent and the attempts left; a request the server rejects fails and changes
// nothing.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "DuelProgressStubs.h"
#include "features/modes/duel/DuelBattleRequests.h"
#include "features/modes/activityraid/SingleBossRequests.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/DevServerOptions.h"
#include "features/modes/duel/DuelRequests.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Net::Test {
namespace {

devserver::DevServerOptions SampleOptions() {
    devserver::DevServerOptions options;
    options.SampleGear = true;
    return options;
}

class DuelAndSingleBossLocalServerTest : public TestSupport::LocalServerTest {
protected:
    DuelAndSingleBossLocalServerTest() : LocalServerTest(SampleOptions()) {}

    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("84", R"({"Name":"Duel","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        account = server.State().LookupToken(session.token)->AccountId;
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Data::UserDataConfigsPlayer::Install();
        Config::ConfigsExtensions::SetTaskTables(&tasks);
        Config::ConfigsExtensions::SetActivityPoints(&points);
    }
    void TearDown() override {
        Config::ConfigsExtensions::SetPlayer(nullptr);
        Config::ConfigsExtensions::SetTaskTables(nullptr);
        Config::ConfigsExtensions::SetActivityPoints(nullptr);
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    template <class T>
    T Await(platform::Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    void Await(platform::Task<void> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        task.Result();
    }
    void GiveDiamonds(std::int64_t diamonds) {
        Data::CharacterDataProto record;
        record.ParseFromString(server.State().Characters(account).at(0).Data);
        record.set_diamond(diamonds);
        server.State().SetCharacterData(record.id(), record.SerializeAsString());
    }
    // The ranks a reply lists, each with its holder's name.
    template <class Reply>
    static std::map<std::uint32_t, std::string> Names(const Reply& reply) {
        std::map<std::uint32_t, std::string> names;
        for (const auto& entry : reply.rankingdata())
            names[entry.key()] = entry.value().name();
        return names;
    }

    static Config::OneWorldBoss Row() {
        Config::OneWorldBoss row;
        row.mutable_boss()->set_bossid(106);
        auto* buff = row.add_spsupporter();
        buff->set_id(1001);
        buff->set_param(0.2f);
        return row;
    }

    OXRestClient* rest = nullptr;
    std::uint32_t account = 0;
    Data::Test::NoDuelTasks tasks;
    Data::Test::NoDuelPoints points;
};

TEST_F(DuelAndSingleBossLocalServerTest, AWonDuelMovesTheRankingALostOneDoesNot) {
    EXPECT_EQ(Await(Duel::GetSelfPvpRank(*rest)), 0);  // unranked
    const auto offer = Await(Duel::GetDuelOpponent(*rest));
    ASSERT_TRUE(offer.success());
    ASSERT_TRUE(offer.has_opponent());
    EXPECT_EQ(offer.opponent().simple().name(), "林间旅人");

    auto& pvp = Data::UserData::Instance().PVPInfo();
    pvp = std::make_shared<Data::PVPData>();
    auto chosen = std::make_shared<Data::UserData>();
    pvp->CurrentOpponentData = chosen;
    pvp->CurrentOpponentIndex = 0;
    const DataStructs::DetailPlayerBattleInfo record;
    // Each result is of a duel its start began.
    ASSERT_TRUE(Await(Duel::StartDuel(*rest, 0)).success());
    const auto won = Await(Duel::ReportDuelResult(*rest, true, 0, record, record));
    EXPECT_TRUE(won.success());
    EXPECT_EQ(Data::UserData::Instance().PVPRanking(), 1);
    EXPECT_EQ(Await(Duel::GetSelfPvpRank(*rest)), 1);
    ASSERT_NE(Data::UserData::Instance().PVPInfo(), nullptr);
    EXPECT_EQ(Data::UserData::Instance().PVPInfo()->CurrentOpponentData, chosen);
    EXPECT_EQ(Data::UserData::Instance().PVPInfo()->SuccessiveWin()->Value(), 1u);

    ASSERT_TRUE(Await(Duel::StartDuel(*rest, 0)).success());
    const auto lost = Await(Duel::ReportDuelResult(*rest, false, 0, record, record));
    EXPECT_FALSE(lost.success());  // the outcome, not the server's acceptance
    EXPECT_EQ(Data::UserData::Instance().PVPRanking(), 1);
    EXPECT_EQ(Data::UserData::Instance().PVPInfo()->SuccessiveWin()->Value(), 0u);
}

TEST_F(DuelAndSingleBossLocalServerTest, TheArenaRecordIsUpdatedInPlaceAndARefusalChangesNothing) {
    GiveDiamonds(100);  // two attempts of 50, or five re-matches of 20
    auto& user = Data::UserData::Instance();
    Await(Duel::CheckPVPChance(*rest));
    const auto record = user.PVPInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(user.PVPChance()->Value(), 5);
    const auto chosen = std::make_shared<Data::UserData>();
    record->CurrentOpponentData = chosen;
    record->CurrentOpponentIndex = 2;
    EXPECT_EQ(Await(Duel::GetSelfPvpRank(*rest)), 0);

    // A re-match replaces the record's fields, not the record or the chosen opponent.
    ASSERT_TRUE(Await(Duel::RematchOpponent(*rest)).success());
    EXPECT_EQ(user.PVPInfo(), record);
    EXPECT_EQ(record->ArenaRefreshTimes()->Value(), 1);
    EXPECT_EQ(record->CurrentOpponentData, chosen);
    EXPECT_EQ(record->CurrentOpponentIndex, 2);
    EXPECT_EQ(user.GetItemCount(100003), 80);

    // A purchase moves the attempts and its own counter only.
    record->ArenaRefreshTimes()->SetValue(7);
    ASSERT_TRUE(Await(Duel::BuyDuelChance(*rest)).success());
    EXPECT_EQ(user.PVPChance()->Value(), 6);
    EXPECT_EQ(record->ChanceBuyTimes()->Value(), 1u);
    EXPECT_EQ(record->ArenaRefreshTimes()->Value(), 7);
    EXPECT_EQ(user.GetItemCount(100003), 70);

    // The day's second purchase at its own price (20); the third is past a VIP-0 player's
    // purchases: refused, nothing stored.
    ASSERT_TRUE(Await(Duel::BuyDuelChance(*rest)).success());
    EXPECT_EQ(user.GetItemCount(100003), 50);
    const auto refused = Await(Duel::BuyDuelChance(*rest));
    EXPECT_FALSE(refused.success());
    EXPECT_FALSE(refused.message().empty());
    EXPECT_EQ(user.PVPChance()->Value(), 7);
    EXPECT_EQ(record->ChanceBuyTimes()->Value(), 2u);
    EXPECT_EQ(user.GetItemCount(100003), 50);

    for (int left = 6; left >= 0; --left) {
        ASSERT_TRUE(Await(Duel::StartDuel(*rest, 0)).success());
        EXPECT_EQ(user.PVPChance()->Value(), left);
    }
    EXPECT_FALSE(Await(Duel::StartDuel(*rest, 0)).success());
    EXPECT_EQ(user.PVPChance()->Value(), 0);
}

TEST_F(DuelAndSingleBossLocalServerTest, AWonDuelShowsInTheOwnRankTheTopListAndTheBlocks) {
    auto& user = Data::UserData::Instance();
    std::optional<Message::TopTwentyMsg> top;
    Duel::GetPVPRank(*rest, [&](const Message::TopTwentyMsg& reply) { top = reply; });
    ASSERT_TRUE(StepUntil([&] { return top.has_value(); }));
    EXPECT_EQ(top->totalcount(), 0);
    EXPECT_TRUE(top->rankingdata().empty());

    const DataStructs::DetailPlayerBattleInfo battle;
    ASSERT_TRUE(Await(Duel::StartDuel(*rest, 0)).success());
    ASSERT_TRUE(Await(Duel::ReportDuelResult(*rest, true, 0, battle, battle)).success());
    // The result's pairs go in their fixed order.
    const auto sent = server.LastRequest();
    ASSERT_TRUE(sent.has_value());
    const auto at = [&](const char* key) { return sent->Body.find(key); };
    ASSERT_NE(at("win=True"), std::string::npos) << sent->Body;
    EXPECT_LT(at("win=True"), at("index=0"));
    EXPECT_LT(at("index=0"), at("battleRecord="));
    EXPECT_LT(at("battleRecord="), at("battleRecordVs="));
    EXPECT_NE(at("battleRecordVs="), std::string::npos);
    EXPECT_EQ(Await(Duel::GetSelfPvpRank(*rest)), 1);

    user.SetPVPRanking(0);
    top.reset();
    Duel::GetPVPRank(*rest, [&](const Message::TopTwentyMsg& reply) { top = reply; });
    ASSERT_TRUE(StepUntil([&] { return top.has_value(); }));
    EXPECT_EQ(top->totalcount(), 1);
    EXPECT_EQ(top->selfrank(), 1);
    EXPECT_EQ(user.PVPRanking(), 1);
    EXPECT_EQ(Names(*top), (std::map<std::uint32_t, std::string>{{1, "Duel"}}));

    const struct {
        std::int32_t start;
        std::map<std::uint32_t, std::string> names;
    } blocks[] = {{1, {{1, "Duel"}}}, {0, {{1, "Duel"}}}, {21, {}}};
    for (const auto& b : blocks) {
        std::optional<Message::TwentyPlayerMsg> block;
        Duel::GetTwentyPVPPlayer(*rest, b.start,
                                 [&](const Message::TwentyPlayerMsg& reply) { block = reply; });
        ASSERT_TRUE(StepUntil([&] { return block.has_value(); })) << b.start;
        EXPECT_EQ(Names(*block), b.names) << b.start;
    }
}

TEST_F(DuelAndSingleBossLocalServerTest, ASingleBossAttemptStoresTheHpPercentAndAttempts) {
    const auto entered = Await(ActivityRaid::EnterSingleBossFight(*rest, 2, 0));
    ASSERT_TRUE(entered.success()) << entered.message();
    EXPECT_FLOAT_EQ(entered.bosshppercent(), 100.0f);
    auto& user = Data::UserData::Instance();
    EXPECT_FLOAT_EQ(user.GetOrAddSingleBoss(2)->BossHP()->Value(), 100.0f);

    Data::GuildFightRecordProto damage;
    damage.set_totaldamage(entered.bosshpvalue() * 0.25f);
    const auto finished = Await(ActivityRaid::FinishSingleBoss(*rest, 2, damage, Row()));
    ASSERT_TRUE(finished.success());
    EXPECT_NEAR(user.GetOrAddSingleBoss(2)->BossHP()->Value(), 75.0f, 1e-3f);
    EXPECT_EQ(user.SingleBossChance()->Value(), 2);

    // A festival the server does not know: the request fails, the store stays.
    platform::Task<Message::SingleBossMsg> rejected =
        ActivityRaid::FinishSingleBoss(*rest, 9, damage, Row());
    EXPECT_TRUE(StepUntil([&] { return rejected.IsCompleted(); }));
    EXPECT_THROW(rejected.Result(), std::exception);
    EXPECT_NEAR(user.GetOrAddSingleBoss(2)->BossHP()->Value(), 75.0f, 1e-3f);
    EXPECT_EQ(user.SingleBossChance()->Value(), 2);

    // A second fight's result holds what it earned, not the new total the server sends.
    const std::int64_t gold = user.Gold()->Value();
    ASSERT_GT(gold, 0);
    const auto again = Await(ActivityRaid::FinishSingleBoss(*rest, 2, damage, Row()));
    ASSERT_TRUE(again.success());
    const auto paid = std::find_if(again.items().begin(), again.items().end(),
                                   [](const Data::ItemProto& item) { return item.id() == 100001; });
    ASSERT_NE(paid, again.items().end());
    EXPECT_GT(user.Gold()->Value(), gold);
    EXPECT_EQ(paid->count(), user.Gold()->Value() - gold);
}

}  // namespace
}  // namespace Orvex::Net::Test
