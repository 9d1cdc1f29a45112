// The day's tasks on a local server that does not take the client's progress reports: what the
// server sees done counts (a boss battle reported, a black-market purchase, a draw, a duel started),
// a report of progress never made does not, and a task counted so is claimed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevCharacterRecord.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "support/LocalServerCalls.h"

namespace devserver {
namespace {

using Orvex::Config::ConfigsExtensions;
using Orvex::Data::CharacterDataProto;
using Orvex::TestSupport::LocalServerCalls;

constexpr std::uint32_t kBattles = 4, kDuels = 9, kMarket = 12, kDraws = 14;

class DailyTaskCountsTest : public ::testing::Test {
protected:
    static DevServerOptions Options() {
        DevServerOptions options;
        options.PublishTables = true;
        options.TrustReportedDailyProgress = false;  // as a server run alone
        return options;
    }
    void SetUp() override {
        server.Start();
        character = calls.SignInWithNewCharacter("daily-counts", "D");
        ASSERT_NE(character, 0u);
        // Today's list, as the sign-in record carries it.
        Reply("/UlmarchGame/DailyTask/Refresh", {});
    }
    void TearDown() override {
        server.Stop();
        Orvex::Config::ConfigReader::ResetForTests();
        for (const auto& table : Orvex::Config::ConfigRegistry::All())
            table.Dispose();
    }
    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(character)->Data);
        return record;
    }
    void Hold(std::uint32_t item, std::int64_t count) {
        CharacterDataProto record = Stored();
        AddHolding(record, item, count - Holding(record, item), nullptr);
        server.State().SetCharacterData(character, record.SerializeAsString());
    }
    std::int32_t Task(std::uint32_t id) {
        const CharacterDataProto record = Stored();
        for (const auto& t : record.dailytasks())
            if (t.id() == id)
                return t.value();
        return -1;
    }
    nlohmann::json Reply(const std::string& path, const httplib::Params& fields) {
        return nlohmann::json::parse(calls.PostText(path, fields));
    }
    // A report of one battle `above` floors over the character's floor: its boss fight, or its
    // monsters.
    nlohmann::json Report(bool boss, bool win, std::int32_t above = 0) {
        Orvex::Message::BattleHookMsg report;
        auto* battle = report.add_battles();
        battle->mutable_endtime()->set_seconds(platform::DateTime::UtcNow().ToUnixTimeSeconds());
        battle->set_win(win);
        battle->set_isboss(boss);
        battle->set_monstercount(boss ? 1 : 3);
        battle->set_floor(static_cast<std::int32_t>(Stored().floor()) + above);
        return Reply("/UlmarchGame/CharacterData/Sync",
                     {{"report", Orvex::Data::SchemaCodec::ToJson(report)}});
    }

    DevServer server{Options()};
    LocalServerCalls calls{server, 1000};
    std::uint32_t character = 0;
};

TEST_F(DailyTaskCountsTest, AReportedProgressCountsNothingAndWhatTheServerSawDoneCounts) {
    // A client claiming progress it never made: acknowledged, not stored, not claimable.
    for (const char* claim : {"12,1", "4,3", "14,10"})
        EXPECT_TRUE(Reply("/UlmarchGame/DailyTask/UpdateProgress", {{"task", claim}})
                        .value("Success", false));
    EXPECT_EQ(Task(kMarket), 0);
    EXPECT_EQ(Task(kBattles), 0);
    const nlohmann::json early = Reply("/UlmarchGame/DailyTask/Complete", {{"taskId", "12"}});
    EXPECT_FALSE(early.value("Success", false));
    EXPECT_EQ(early.value("Message", std::string()), "任务未完成");

    // Battles: a report holding a boss fight counts one, won or lost; monsters alone do not.
    ASSERT_TRUE(Report(false, true).value("Success", false));
    EXPECT_EQ(Task(kBattles), 0);
    ASSERT_TRUE(Report(true, false).value("Success", false));
    ASSERT_TRUE(Report(true, true).value("Success", false));
    EXPECT_EQ(Task(kBattles), 2);
    // A boss fight reported on a floor the character is not on is turned away: nothing counts.
    EXPECT_EQ(Report(true, true, 5).value("Message", std::string()), "FloorDiff");
    EXPECT_EQ(Task(kBattles), 2);

    // A black-market purchase, paid.
    Hold(ConfigsExtensions::GOLD_ID, 1000000);
    Hold(ConfigsExtensions::DIAMOND_ID, 100000);
    Reply("/UlmarchGame/BlackMarket/Get", {});
    ASSERT_TRUE(
        Reply("/UlmarchGame/BlackMarket/BuyItem", {{"index", "0"}}).value("Success", false));
    EXPECT_EQ(Task(kMarket), 1);
    // A refused one (sold out) counts nothing.
    EXPECT_FALSE(
        Reply("/UlmarchGame/BlackMarket/BuyItem", {{"index", "0"}}).value("Success", false));
    EXPECT_EQ(Task(kMarket), 1);

    // Draws: ten in a row count ten; the friend pool's single draw does not count.
    ASSERT_TRUE(
        Reply("/UlmarchGame/Draw/TenConsecutively", {{"poolId", "1"}}).value("Success", false));
    EXPECT_EQ(Task(kDraws), 10);
    Reply("/UlmarchGame/Draw/Single", {{"poolId", "2"}});
    EXPECT_EQ(Task(kDraws), 10);

    // A duel started.
    Reply("/UlmarchGame/PVP/CheckPVPChance", {});
    ASSERT_TRUE(
        Reply("/UlmarchGame/PVP/StartDuel", {{"battleCfgId", "1"}}).value("Success", false));
    EXPECT_EQ(Task(kDuels), 1);

    // The refresh lists the server's counts, and a counted task is claimed.
    const nlohmann::json listed = Reply("/UlmarchGame/DailyTask/Refresh", {});
    bool market = false;
    for (const auto& t : listed.at("Tasks"))
        market = market || (t.value("ID", 0) == 12 && t.value("Value", 0) == 1);
    EXPECT_TRUE(market) << listed.dump();
    EXPECT_TRUE(
        Reply("/UlmarchGame/DailyTask/Complete", {{"taskId", "12"}}).value("Success", false));
    EXPECT_TRUE(
        Reply("/UlmarchGame/DailyTask/Complete", {{"taskId", "14"}}).value("Success", false));
}

}  // namespace
}  // namespace devserver
