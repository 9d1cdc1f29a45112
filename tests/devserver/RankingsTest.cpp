// The rankings of the server run as its own process are kept as records change: each row carries
// the player's combat power as the battle point rules count it and its last login, and a floor
// climbed moves the player up at once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AloneServer.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "data/core/MapEntries.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

TEST(RankingsTest, RowsCarryCombatPowerAndLastLoginAndFollowTheRecords) {
    AloneServer server({"--sample-gear"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t firstId = 0, secondId = 0;
    LocalServerCalls first = server.NewPlayer("rank-1", &firstId);
    LocalServerCalls second = server.NewPlayer("rank-2", &secondId);
    for (const auto& [calls, id] : {std::pair(&first, firstId), std::pair(&second, secondId)}) {
        calls->Post<Orvex::Data::SimpleUserData>("/UlmarchGame/Login/GetData",
                                                 {{"id", std::to_string(id)}});
    }
    const auto combat = first.Post<Orvex::Message::TopTwentyMsg>(
        "/UlmarchGame/CharacterData/GetTopTwentyCombat", {});
    EXPECT_GE(combat.totalcount(), 2);  // with the sample fellows
    EXPECT_GE(combat.selfrank(), 1);
    int ours = 0;
    for (const auto& row : combat.rankingdata()) {
        if (row.value().id() != firstId && row.value().id() != secondId)
            continue;
        ++ours;
        EXPECT_GT(row.value().combatpoint(), 0u) << row.key();
        EXPECT_GT(row.value().lastlogintime().seconds(),
                  platform::DateTime::UtcNow().ToUnixTimeSeconds() - 600)
            << row.key();
    }
    EXPECT_EQ(ours, 2);

    // The second climbs a floor: it leads the floor ranking at once.
    Orvex::Message::BattleHookMsg boss;
    auto* battle = boss.add_battles();
    battle->mutable_endtime()->set_seconds(platform::DateTime::UtcNow().ToUnixTimeSeconds());
    battle->set_isboss(true);
    battle->set_win(true);
    battle->set_floor(static_cast<std::int32_t>(AloneServer::Record(second).floor()));
    ASSERT_TRUE(
        second
            .Post<Orvex::Message::ResponseMsg>("/UlmarchGame/CharacterData/Sync",
                                               {{"report", Orvex::Data::SchemaCodec::ToJson(boss)}})
            .success());
    const auto floors = first.Post<Orvex::Message::TopTwentyMsg>(
        "/UlmarchGame/CharacterData/GetTopTwentyFloor", {});
    std::uint32_t firstAt = 0, secondAt = 0;
    for (const auto& row : floors.rankingdata()) {
        if (row.value().id() == firstId)
            firstAt = row.key();
        if (row.value().id() == secondId)
            secondAt = row.key();
    }
    EXPECT_EQ(floors.selfrank(), static_cast<std::int32_t>(firstAt));
    EXPECT_LT(secondAt, firstAt);
    EXPECT_GT(secondAt, 0u);
    EXPECT_EQ(server.process->Terminate(), 0);
}

// The seven-day launch's combat power list ranks by the combat power the rules count, the figure
// the combat ranking shows (the records store none: the list was empty).
TEST(RankingsTest, TheLaunchCombatListRanksTheCountedCombatPower) {
    AloneServer server({"--sample-gear"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t id = 0;
    LocalServerCalls player = server.NewPlayer("launch-1", &id);
    const auto combat = player.Post<Orvex::Message::TopTwentyMsg>(
        "/UlmarchGame/CharacterData/GetTopTwentyCombat", {});
    std::map<std::uint32_t, std::uint32_t> counted;
    for (const auto& row : combat.rankingdata())
        counted[row.value().id()] = row.value().combatpoint();
    ASSERT_GT(counted[id], 0u);

    const auto list = player.Post<Orvex::Message::TopTwentyMsg>(
        "/UlmarchGame/CharacterData/GetActivityTopTwenty", {{"index", "1"}});
    EXPECT_EQ(list.totalcount(), static_cast<std::int32_t>(counted.size()));
    EXPECT_EQ(list.selfrank(), 1);  // the sample hero outranks the sample fellows
    EXPECT_EQ(list.specialcount(), static_cast<std::int32_t>(counted[id]));
    std::int32_t previous = INT32_MAX;
    for (std::uint32_t at = 1; at <= counted.size(); ++at) {
        const auto* row = Orvex::Data::MapEntries::Find(list.rankingdata(), at);
        const auto* score = Orvex::Data::MapEntries::Find(list.rankingscore(), at);
        ASSERT_TRUE(row != nullptr && score != nullptr) << at;
        EXPECT_EQ(score->value(), static_cast<std::int32_t>(counted[row->value().id()])) << at;
        EXPECT_LE(score->value(), previous) << at;
        previous = score->value();
    }
    EXPECT_EQ(server.process->Terminate(), 0);
}

// A guild's member list shows each member's combat power as the rankings count it (the records
// store none, so the list read 0 for every member) and when each last entered the game.
TEST(RankingsTest, GuildMembersCarryTheirCombatPowerAndLastLogin) {
    AloneServer server({"--sample-gear"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t leaderId = 0, memberId = 0;
    LocalServerCalls leader = server.NewPlayer("guild-leader", &leaderId);
    LocalServerCalls member = server.NewPlayer("guild-member", &memberId);
    for (const auto& [calls, id] : {std::pair(&leader, leaderId), std::pair(&member, memberId)}) {
        calls->Post<Orvex::Data::SimpleUserData>("/UlmarchGame/Login/GetData",
                                                 {{"id", std::to_string(id)}});
    }
    ASSERT_TRUE(nlohmann::json::parse(leader.PostText("/UlmarchGame/Guild/Create",
                                                      {{"name", "白塔"}, {"avatar", "1"}}))
                    .value("Success", false));
    const std::string guild = std::to_string(AloneServer::Record(leader).guilddata().id());
    ASSERT_TRUE(
        nlohmann::json::parse(member.PostText("/UlmarchGame/Guild/Join", {{"guildId", guild}}))
            .value("Success", false));
    ASSERT_TRUE(nlohmann::json::parse(leader.PostText("/UlmarchGame/Guild/Accept",
                                                      {{"otherId", std::to_string(memberId)}}))
                    .value("Success", false));
    const auto combat = leader.Post<Orvex::Message::TopTwentyMsg>(
        "/UlmarchGame/CharacterData/GetTopTwentyCombat", {});
    std::map<std::uint32_t, std::uint32_t> ranked;
    for (const auto& row : combat.rankingdata())
        ranked[row.value().id()] = row.value().combatpoint();
    const auto members = leader.Post<Orvex::Message::GuildMsg>("/UlmarchGame/Guild/GetMembers",
                                                               {{"guildId", guild}});
    ASSERT_EQ(members.members_size(), 2);
    for (const auto& entry : members.members()) {
        SCOPED_TRACE(entry.id());
        EXPECT_GT(entry.atk(), 0u);
        EXPECT_EQ(entry.atk(), ranked[entry.id()]);
        EXPECT_GT(entry.lastlogintime().seconds(),
                  platform::DateTime::UtcNow().ToUnixTimeSeconds() - 600);
    }
    EXPECT_EQ(server.process->Terminate(), 0);
}

}  // namespace
}  // namespace devserver
