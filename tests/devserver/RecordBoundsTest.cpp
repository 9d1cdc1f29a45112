// Rewards and records a hostile client cannot grow, against the server run as its own process: the
// idle report pays the time it covers once, the offline reward whole minutes, the advertisement
// reward only under development requests; tower boxes, followers and the answers kept for resends
// stay bounded; names refuse markup; an account move lands on a listed server where the taker has
// no character, and the moved character no longer speaks through its old owner's chat; the tower
// and launch rankings follow the records.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "AloneServer.h"
#include "RawSocket.h"
#include "Messages/AccountMsg.pb.h"
#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "devserver/state/DevState.h"
#include "devserver/state/KeptAnswers.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::BattleHookMsg;
using Orvex::Message::ResponseMsg;
using Orvex::TestSupport::LocalServerCalls;

ResponseMsg Sync(LocalServerCalls& player, const BattleHookMsg& report) {
    return player.Post<ResponseMsg>("/UlmarchGame/CharacterData/Sync",
                                    {{"report", Orvex::Data::SchemaCodec::ToJson(report)}});
}

// A report of records ending `offsets` seconds after `from`, each claiming `kills`.
BattleHookMsg Report(const google::protobuf::Timestamp& from, std::vector<std::int64_t> offsets,
                     std::int32_t kills) {
    BattleHookMsg report;
    for (const std::int64_t offset : offsets) {
        auto* battle = report.add_battles();
        battle->mutable_endtime()->set_seconds(from.seconds() + offset);
        battle->mutable_endtime()->set_nanos(from.nanos());
        battle->set_win(true);
        battle->set_monstercount(kills);
        battle->set_floor(1);
    }
    return report;
}

TEST(RecordBoundsTest, IdleRewardsPayTheTimeTheyCoverOnce) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    const char* uids[] = {"bound-one", "bound-split", "bound-before", "bound-stream", "bound-away"};
    std::vector<std::uint32_t> ids;
    for (const char* uid : uids) {
        std::uint32_t id = 0;
        server.NewPlayer(uid, &id);
        ids.push_back(id);
    }
    // Made an hour ago, never reported since.
    server.EditStopped(ids, [](CharacterDataProto& r) {
        r.mutable_registertime()->set_seconds(r.registertime().seconds() - 3600);
    });
    std::vector<LocalServerCalls> players;
    for (const char* uid : uids)
        players.push_back(server.SignedIn(uid));
    const auto made = [&](std::size_t p) { return AloneServer::Record(players[p]).registertime(); };
    const auto gold = [&](std::size_t p) { return AloneServer::Record(players[p]).gold(); };
    const std::int64_t start = gold(0);

    // Thirty seconds allow 300 kills: one record of 400, or two of 200 ending then, pay the same.
    ASSERT_TRUE(Sync(players[0], Report(made(0), {30}, 400)).success());
    ASSERT_TRUE(Sync(players[1], Report(made(1), {30, 30}, 200)).success());
    const std::int64_t one = gold(0) - start;
    EXPECT_GT(one, 0);
    EXPECT_NEAR(static_cast<double>(gold(1) - start), static_cast<double>(one), 1.0);

    // A record ending before the character pays nothing.
    ASSERT_TRUE(Sync(players[2], Report(made(2), {-100}, 50)).success());
    EXPECT_EQ(gold(2), start);

    // Reports of the same instant pay it once.
    ASSERT_TRUE(Sync(players[3], Report(made(3), {1}, 10)).success());
    const std::int64_t first = gold(3);
    EXPECT_GT(first, start);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(Sync(players[3], Report(made(3), {1}, 10)).success());
    EXPECT_EQ(gold(3), first);

    // The offline reward pays whole minutes: calls milliseconds apart pay nothing.
    const auto away =
        players[4].Post<ResponseMsg>("/UlmarchGame/CharacterData/Offline", {{"smart", "false"}});
    ASSERT_TRUE(away.success()) << away.message();
    const std::int64_t settled = gold(4);
    for (int i = 0; i < 20; ++i) {
        const auto again = players[4].Post<ResponseMsg>("/UlmarchGame/CharacterData/Offline",
                                                        {{"smart", "false"}});
        EXPECT_EQ(again.rewardgold(), 0u);
    }
    EXPECT_EQ(gold(4), settled);
    EXPECT_EQ(server.process->Terminate(), 0);
}

// A promoted hero's idle gold is its own floor's row of its rank: an hour away on floor 5 pays by
// the row of floor 5 (675 a minute), on floor 1 by the row of floor 1 (615), in that ratio.
TEST(RecordBoundsTest, APromotedHerosIdleGoldComesFromItsOwnFloorsRow) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t first = 0, fifth = 0;
    server.NewPlayer("promoted-1", &first);
    server.NewPlayer("promoted-5", &fifth);
    const std::int64_t hourAgo = platform::DateTime::UtcNow().ToUnixTimeSeconds() - 3600;
    server.EditStopped({first, fifth}, [&](CharacterDataProto& r) {
        r.set_level(2);
        r.set_floor(r.id() == first ? 1 : 5);
        r.mutable_lastreport()->set_seconds(hourAgo);
        r.mutable_lastreport()->set_nanos(0);
    });
    std::vector<std::uint64_t> paid;
    for (const char* uid : {"promoted-1", "promoted-5"}) {
        LocalServerCalls player = server.SignedIn(uid);
        const auto away =
            player.Post<ResponseMsg>("/UlmarchGame/CharacterData/Offline", {{"smart", "false"}});
        ASSERT_TRUE(away.success()) << away.message();
        paid.push_back(away.rewardgold());
    }
    ASSERT_GT(paid[0], 0u);
    EXPECT_NEAR(static_cast<double>(paid[1]) / static_cast<double>(paid[0]), 675.0 / 615.0, 1e-3);
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(RecordBoundsTest, TheAdvertisementRewardIsADevelopmentRequest) {
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {{{}, 404}, {{"--dev-requests"}, 200}};
    for (const auto& c : cases) {
        AloneServer server(c.args);
        ASSERT_TRUE(server.ready) << server.process->Err();
        LocalServerCalls player = server.NewPlayer("fluct");
        const std::int64_t before = AloneServer::Record(player).diamond();
        EXPECT_EQ(player.Status("/UlmarchGame/FluctSDK/GetFluctReward", {{"id", "1"}}), c.status);
        EXPECT_EQ(AloneServer::Record(player).diamond() > before, c.status == 200);
    }
}

TEST(RecordBoundsTest, TowerReportsLeaveABoxPerFloorClimbedWithinTheBound) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    LocalServerCalls player = server.NewPlayer("tower-boxes");
    ASSERT_NE(player.PostText("/UlmarchGame/Tower/Login", {}).find("\"Success\":true"),
              std::string::npos);
    const auto sync = [&](const std::string& battles) {
        return nlohmann::json::parse(player.PostText(
            "/UlmarchGame/Tower/Sync", {{"report", R"({"Battles":[)" + battles + "]}"},
                                        {"battleRecord", ""},
                                        {"battleRecordVs", ""}}));
    };
    // Won and lost in turn: the floor ends where it began, and no box is left.
    std::string turns;
    for (int i = 0; i < 200; ++i)
        turns += std::string(i == 0 ? "" : ",") + R"({"Win":true},{})";
    const auto alternate = sync(turns);
    ASSERT_TRUE(alternate.value("Success", false)) << alternate.dump();
    EXPECT_FALSE(alternate.contains("TowerBoxes")) << alternate.dump();
    // Many floors climbed leave boxes up to the bound held.
    std::string wins;
    for (int i = 0; i < 200; ++i)
        wins += std::string(i == 0 ? "" : ",") + R"({"Win":true})";
    for (int report = 0; report < 3; ++report)
        ASSERT_TRUE(sync(wins).value("Success", false));
    const auto tower = AloneServer::Record(player).towerdata();
    EXPECT_GT(tower.towerboxes_size(), 0);
    EXPECT_LE(tower.towerboxes_size(), 50);
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(RecordBoundsTest, FollowersOfOnePlayerAreBounded) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t star = 0;
    LocalServerCalls followed = server.NewPlayer("followed", &star);
    const auto follow = [&](LocalServerCalls& fan, const char* on) {
        return Send(fan, "/UlmarchGame/Friend/Get",
                    {{"act", "4"}, {"id", std::to_string(star)}, {"param", on}});
    };
    int accepted = 0;
    for (int i = 0; i < 220; ++i) {
        LocalServerCalls fan = server.NewPlayer("fan-" + std::to_string(i));
        accepted += follow(fan, "1").Success ? 1 : 0;
    }
    EXPECT_EQ(accepted, 200);
    EXPECT_EQ(AloneServer::Record(followed).friends_size(), 200);
    // An unfollow by a stranger adds nothing either.
    LocalServerCalls stranger = server.NewPlayer("unfollower");
    EXPECT_TRUE(follow(stranger, "0").Success);
    EXPECT_EQ(AloneServer::Record(followed).friends_size(), 200);
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(RecordBoundsTest, NamesRefuseMarkupAndInvisibleCharacters) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    LocalServerCalls renamer = server.NewPlayer("renamer");
    const struct {
        const char* name;
        bool taken;
    } cases[] = {{"[ff0000]Adm[-]", false}, {"[b]x[/b]", false}, {"A\u00ADB", false},
                 {"A\u3164B", false},       {"Plain", true},     {"名字", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto maker = LocalServerCalls::AtPort(server.process->HttpPort());
        ASSERT_TRUE(maker.SignIn("named-" + std::to_string(++n)));
        const auto created = nlohmann::json::parse(
            maker.PostText("/UlmarchGame/Login/Create",
                           {{"deviceid", "d"},
                            {"channel", "local"},
                            {"param", nlohmann::json{{"Name", c.name}, {"Gender", true}}.dump()}}));
        EXPECT_EQ(created.value("Success", false), c.taken) << created.dump();
        EXPECT_EQ(
            Send(renamer, "/UlmarchGame/Friend/Get", {{"act", "7"}, {"param", c.name}}).Success,
            c.taken);
        if (c.taken)  // the first rename is free, later ones cost diamonds the player may lack
            break;
    }
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(RecordBoundsTest, AMoveLandsOnAListedServerWhereTheTakerHasNoCharacter) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t moved = 0, own = 0;
    LocalServerCalls owner = server.NewPlayer("move-owner", &moved);
    const auto ticket = [&] {
        const auto t = owner.Post<Orvex::Message::AccountMoveMsg>(
            "/UlmarchCenter/AccountMove/MoveOut", {{"passport", "localmove-owner"}});
        EXPECT_EQ(t.param(), "Success");
        return t.password();
    };
    const std::string password = ticket();
    LocalServerCalls taker = server.NewPlayer("move-taker", &own);
    auto bare = LocalServerCalls::AtPort(server.process->HttpPort());
    ASSERT_TRUE(bare.SignIn("move-bare"));
    const auto moveIn = [&](LocalServerCalls& who, const char* serverId) {
        return Send(who, "/UlmarchCenter/AccountMove/MoveIn",
                    {{"userId", std::to_string(moved)},
                     {"passWord", password},
                     {"serverId", serverId},
                     {"passPort", ""}});
    };
    EXPECT_FALSE(moveIn(bare, "-7").Success);  // no such server
    EXPECT_FALSE(moveIn(taker, "1").Success);  // the taker has its own character there
    EXPECT_EQ(AloneServer::Record(taker).id(), own);
    EXPECT_EQ(AloneServer::Record(owner).id(), moved);
    // The old owner's chat connection speaks until the move, not after it.
    const std::string out = server.process->Out();
    const std::string prefix = "chat           127.0.0.1:";
    ASSERT_NE(out.find(prefix), std::string::npos) << out;
    RawSocket chat(std::stoi(out.substr(out.find(prefix) + prefix.size())));
    ASSERT_TRUE(chat.LogIn<Orvex::Message::ChatLoginMsg>(owner.token));
    const auto say = [&](std::uint8_t rpcId) {
        Orvex::Message::StringMsg line;
        line.set_message("hello");
        chat.Send(3, rpcId, line.SerializeAsString());
        Orvex::Message::CommonMsg reply;
        const auto body = chat.NextReply();  // the line's push to the speaker passed over
        if (body)
            reply.ParseFromString(*body);
        return reply;
    };
    EXPECT_TRUE(say(11).success());
    EXPECT_TRUE(moveIn(bare, "1").Success);  // the password survived the refusals
    EXPECT_EQ(AloneServer::Record(bare).id(), moved);
    EXPECT_FALSE(say(12).success());
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(RecordBoundsTest, TheTowerAndLaunchRankingsFollowTheRecords) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::vector<std::uint32_t> ids(3);
    std::vector<std::string> uids = {"rank-a", "rank-b", "rank-c"};
    for (std::size_t i = 0; i < uids.size(); ++i)
        server.NewPlayer(uids[i], &ids[i]);
    // Best tower floors 5, 9 and none; supporters 1, 0 and 3.
    server.EditStopped(ids, [&](CharacterDataProto& r) {
        const std::size_t i = r.id() == ids[0] ? 0 : r.id() == ids[1] ? 1 : 2;
        r.clear_supporters();
        for (int s = 0; s < (i == 0 ? 1 : i == 1 ? 0 : 3); ++s)
            r.add_supporters()->set_id(static_cast<std::uint32_t>(s + 1));
        if (i < 2) {
            r.mutable_towerdata()->set_id(r.id());
            r.mutable_towerdata()->set_bestfloor(i == 0 ? 5 : 9);
        }
    });
    LocalServerCalls a = server.SignedIn("rank-a");
    const auto tower = a.Post<Orvex::Message::TopTwentyMsg>("/UlmarchGame/Tower/GetTopTwenty", {});
    EXPECT_EQ(tower.totalcount(), 2);
    EXPECT_EQ(tower.selfrank(), 2);
    const auto supporters = a.Post<Orvex::Message::TopTwentyMsg>(
        "/UlmarchGame/CharacterData/GetActivityTopTwenty", {{"index", "6"}});
    EXPECT_EQ(supporters.totalcount(), 2);  // a character without supporters is not ranked
    EXPECT_EQ(supporters.selfrank(), 2);
    EXPECT_EQ(supporters.specialcount(), 1);
    EXPECT_EQ(server.process->Terminate(), 0);
}

// The answers kept for resends stay within their bound over all players, the oldest going first.
TEST(RecordBoundsTest, KeptAnswersAreBoundedInAllOldestFirst) {
    DevState state(":memory:");
    KeptAnswers kept(state, 64, 3600, 10'000);
    const std::string body(1'000, 'x');
    for (std::uint32_t account = 1; account <= 30; ++account)
        state.Transaction(
            [&] { kept.Keep(account, "k", 200, "text/plain", body, 1000 + account); });
    const auto bytes =
        std::get<double>(state.Select("SELECT TOTAL(length(body)) FROM kept_answers")[0][0]);
    EXPECT_LE(bytes, 10'000);
    EXPECT_FALSE(kept.Find(1, "k", 1030));
    EXPECT_TRUE(kept.Find(30, "k", 1030));
}

}  // namespace
}  // namespace devserver
