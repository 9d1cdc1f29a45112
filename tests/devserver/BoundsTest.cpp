// What one request may make the server do or store: the players a request lists count once each
// and are bounded, repeated form fields are bounded, a guild's avatar is a short text, and the
// texts a player leaves (bug reports, requested reports, captured lines) are bounded per request and
// in all, the newest kept.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "RawSocket.h"
#include "devserver/DevServer.h"
#include "data/social/FriendRules.h"
#include "support/LocalServerCalls.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::TestSupport::LocalServerCalls;

// Drives a running server over HTTP and over its raw socket with oversized or repetitive requests,
// then compares the replies and the stored rows with the bounds. Each test gets its own fixture
// and so its own server, started in SetUp and stopped in TearDown, but the cases looped over
// inside one test share that server and its tables. NewPlayer supplies signed-in accounts, Edit
// prepares stored records directly, and Scalar reads totals back from the database. Many cases
// come in pairs, one at a bound and one just past it.
class BoundsTest : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }
    void TearDown() override { server.Stop(); }

    // A new player with a new character; the calls carry its session.
    LocalServerCalls NewPlayer(std::uint32_t* id = nullptr) {
        LocalServerCalls calls(server, 1000);
        // The counter keeps account and character names distinct within a test: the first player
        // is "bounds-1" with character "B1", the second "bounds-2" with "B2".
        const std::string n = std::to_string(++players);
        const std::uint32_t character = calls.SignInWithNewCharacter("bounds-" + n, "B" + n);
        EXPECT_NE(character, 0u);
        if (id != nullptr)
            *id = character;
        return calls;
    }
    // Reads the stored record, changes it and writes the whole record back without any request.
    // The character must exist, because the lookup result is dereferenced unchecked.
    void Edit(std::uint32_t character, const std::function<void(CharacterDataProto&)>& change) {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(character)->Data);
        change(record);
        server.State().SetCharacterData(character, record.SerializeAsString());
    }
    // Gives the first column of the first row, which must be an integer, or 0 when no row comes
    // back. An aggregate such as MAX over an empty table still returns one row, holding NULL, so
    // the 0 does not cover that case.
    std::int64_t Scalar(const std::string& sql) {
        const auto rows = server.State().Select(sql);
        return rows.empty() ? 0 : std::get<std::int64_t>(rows[0][0]);
    }

    DevServer server;
    int players = 0;
};

// Lists a run of consecutive ids and repeats the whole run: Ids(5, 2, 2) gives 5, 6, 5, 6.
Orvex::Message::RepeatedIdMsg Ids(std::uint32_t first, int distinct, int copies) {
    Orvex::Message::RepeatedIdMsg ids;
    for (int c = 0; c < copies; ++c) {
        for (int i = 0; i < distinct; ++i)
            ids.add_requestids(first + static_cast<std::uint32_t>(i));
    }
    return ids;
}

TEST_F(BoundsTest, ASummaryListCountsEachPlayerOnceAndIsBounded) {
    std::uint32_t self = 0;
    LocalServerCalls player = NewPlayer(&self);
    RawSocket socket(server.SocketPort());
    ASSERT_TRUE(socket.LogIn(player.token));
    // Only the first id of each run belongs to a character, so 200 distinct ids still bring one
    // answer. With 201 the answer is empty although that same id leads the list: the list is
    // refused whole, not cut to the bound.
    struct Case {
        const char* name;
        int distinct;
        int copies;
        int answered;
    } cases[] = {
        {"one id, 40,000 times", 1, 40000, 1},
        {"the bound of distinct ids", 200, 1, 1},
        {"one past the bound", 201, 1, 0},
    };
    std::uint8_t rpcId = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket.Send(204, ++rpcId, Ids(self, c.distinct, c.copies).SerializeAsString());
        Orvex::Message::SeveralPlayerMsg reply;
        const auto body = socket.Next();
        ASSERT_TRUE(body && reply.ParseFromString(*body));
        EXPECT_EQ(reply.playersdata_size(), c.answered);
    }

    // Two bounds meet here. 1,000 copies of a field pass and 1,001 do not, while 201 distinct ids
    // stay far below that count and fail on the number of distinct ids instead.
    struct HttpCase {
        const char* name;
        int distinct;
        int copies;
        int status;
    } posts[] = {
        {"one id, 1,000 times", 1, 1000, 200},
        {"a field given 1,001 times", 1, 1001, 400},
        {"one past the bound of distinct ids", 201, 1, 400},
    };
    for (const HttpCase& c : posts) {
        SCOPED_TRACE(c.name);
        std::string body;
        httplib::Params fields;
        for (int copy = 0; copy < c.copies; ++copy) {
            // The parameters are a multimap, so equal keys pile up as repeated form fields instead
            // of replacing one another.
            for (int i = 0; i < c.distinct; ++i)
                fields.emplace("ids", std::to_string(self + static_cast<std::uint32_t>(i)));
        }
        EXPECT_EQ(player.Status("/UlmarchGame/CharacterData/GetSeveralBattleData", fields),
                  c.status);
    }
    // The loop above compares status codes only; this request checks the content, where an id
    // given twice yields one player.
    EXPECT_EQ(nlohmann::json::parse(player.PostText(
                  "/UlmarchGame/CharacterData/GetSeveralBattleData",
                  {{"ids", std::to_string(self)}, {"ids", std::to_string(self)}}))["PlayersData"]
                  .size(),
              1u);
}

TEST_F(BoundsTest, ARoomInvitesEachFriendOnceAndNoListPastTheBound) {
    std::uint32_t owner = 0, buddy = 0;
    // Only the id of this player is needed, so the returned calls are dropped.
    NewPlayer(&buddy);
    LocalServerCalls player = NewPlayer(&owner);
    // The friendship is written into the owner's record alone; the buddy's record stays as it was
    // created.
    Edit(owner, [&](CharacterDataProto& r) {
        auto* f = r.add_friends();
        f->set_id(buddy);
        f->set_relation(Orvex::Data::FriendRules::Friend);
    });
    RawSocket socket(server.SocketPort());
    ASSERT_TRUE(socket.LogIn(player.token));
    Orvex::Message::GroupRoomActionMsg create;
    create.set_mapid(65536 + 2 * 256);  // group series 1, level 2
    socket.Send(45, 3, create.SerializeAsString());
    Orvex::Message::GroupRoomInfo room;
    const auto created = socket.Next();
    ASSERT_TRUE(created && room.ParseFromString(*created) && room.id() != 0);

    // Sends one invitation list and reads one reply, which keeps requests and replies paired on
    // the socket. The result is how many ids the server reports as invited by this request.
    const auto invited = [&](std::uint8_t rpcId, const Orvex::Message::RepeatedIdMsg& ids) {
        socket.Send(55, rpcId, ids.SerializeAsString());
        Orvex::Message::RepeatedIdMsg reply;
        const auto body = socket.Next();
        EXPECT_TRUE(body && reply.ParseFromString(*body));
        return reply.requestids_size();
    };
    // Asks the server for the room again, so the count comes from what it keeps and not from the
    // reply to an invitation.
    const auto stored = [&] {
        socket.Send(54, 9, [&] {
            Orvex::Message::SingleIdMsg id;
            id.set_id(room.id());
            return id.SerializeAsString();
        }());
        Orvex::Message::GroupRoomInfo info;
        const auto body = socket.Next();
        EXPECT_TRUE(body && info.ParseFromString(*body));
        return info.invitedplayers_size();
    };
    EXPECT_EQ(invited(4, Ids(buddy, 1, 20000)), 1);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(invited(5, Ids(buddy, 1, 3)), 0);  // invited already
    // The run starts 1,000 above the buddy's id and leaves the buddy out; the stored count must
    // stay at the 1 invitation made before.
    EXPECT_EQ(invited(6, Ids(buddy + 1000, 201, 1)), 0);
    EXPECT_EQ(stored(), 1);
}

TEST_F(BoundsTest, AGuildsAvatarIsAShortText) {
    // The accepted creation comes first, so the table already holds a guild when the later cases
    // query its longest avatar. 32 characters is the longest accepted text; 33 tests the edge and
    // 1u << 20, or 1,048,576, a very large one.
    struct Case {
        const char* path;
        std::size_t chars;
        bool success;
    } cases[] = {
        {"/UlmarchGame/Guild/Create", 32, true},
        {"/UlmarchGame/Guild/Create", 33, false},
        {"/UlmarchGame/Guild/ModifyInfo", 32, true},
        {"/UlmarchGame/Guild/ModifyInfo", 1u << 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.chars));
        std::uint32_t self = 0;
        LocalServerCalls player = NewPlayer(&self);
        Edit(self, [](CharacterDataProto& r) { r.set_diamond(1000); });
        const std::string avatar(c.chars, 'a');
        // A ModifyInfo case creates its guild with the short avatar "1", so that the text under
        // test arrives only with the second request. The guild name uses the counter NewPlayer has
        // just raised, which makes it new in each case.
        httplib::Params fields{{"name", "G" + std::to_string(players)},
                               {"avatar", std::string(c.path).ends_with("Create") ? avatar : "1"}};
        auto reply = nlohmann::json::parse(player.PostText("/UlmarchGame/Guild/Create", fields));
        if (std::string(c.path).ends_with("ModifyInfo")) {
            ASSERT_TRUE(reply.value("Success", false)) << reply.dump();
            // The highest id is taken as the guild just created, so no other guild may be made in
            // between.
            const std::string guild = std::to_string(Scalar("SELECT MAX(id) FROM guilds"));
            reply = nlohmann::json::parse(
                player.PostText(c.path, {{"guildId", guild}, {"type", "avatar"}, {"msg", avatar}}));
        }
        EXPECT_EQ(reply.value("Success", false), c.success) << reply.dump().substr(0, 200);
        // Covers the guilds of earlier cases too, so a refused avatar that was stored anyway would
        // show up here.
        EXPECT_LE(Scalar("SELECT MAX(length(avatar)) FROM guilds"), 32);
    }
}

TEST_F(BoundsTest, WhatAPlayerStoresIsBoundedPerRequestAndInAllKeepingTheNewest) {
    // Both bounds are read from the running server's options, so the sizes below follow the
    // configuration.
    const std::size_t perRequest = server.Options().MaxStoredTextBytes;
    const std::size_t perPlayer = server.Options().MaxStoredBytesPerPlayer;
    LocalServerCalls player = NewPlayer();
    RawSocket socket(server.SocketPort());
    ASSERT_TRUE(socket.LogIn(player.token));
    struct Case {
        std::uint8_t cmd;
        const char* table;
        const char* column;
    } cases[] = {{27, "CapturedLog", "Message"}, {36, "DebugReports", "Text"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Twice the total in lines twice the bound each, then a short last line.
        for (std::size_t sent = 0, i = 0; sent < 2 * perPlayer; sent += 2 * perRequest, ++i) {
            Orvex::Message::CommonMsg line;
            // The letter changes from line to line and starts again at 'a' after 26 lines. With
            // bounds of 4 bytes a request and 40 a player, the loop would send 10 lines of 8
            // bytes, 80 in all; even at 4 bytes each they would fill the 40, leaving no room for
            // the last line unless older ones go.
            line.set_message(std::string(2 * perRequest, static_cast<char>('a' + i % 26)));
            socket.Send(c.cmd, static_cast<std::uint8_t>(i), line.SerializeAsString());
        }
        Orvex::Message::CommonMsg last;
        last.set_message("the newest line");
        socket.Send(c.cmd, 200, last.SerializeAsString());
        socket.Send(0, 0, "");  // a heartbeat: answered once the lines before it are stored
        ASSERT_TRUE(socket.Next());
        const std::string column = c.column, table = c.table;
        EXPECT_LE(Scalar("SELECT MAX(length(" + column + ")) FROM " + table),
                  static_cast<std::int64_t>(perRequest));
        EXPECT_LE(Scalar("SELECT SUM(length(" + column + ")) FROM " + table),
                  static_cast<std::int64_t>(perPlayer));
        // The highest Id is the row added last, so finding the short line first shows that room
        // was made by dropping older rows.
        const auto newest =
            server.State().Select("SELECT " + column + " FROM " + table + " ORDER BY Id DESC");
        ASSERT_FALSE(newest.empty());
        EXPECT_EQ(std::get<std::string>(newest[0][0]), "the newest line");
    }

    // The run of 'r' alone is as long as the bound, and the JSON around it adds 21 bytes, so the
    // message is just too long.
    const std::string report = R"({"bugDescription":")" + std::string(perRequest, 'r') + R"("})";
    const auto refused =
        nlohmann::json::parse(player.PostText("/UlmarchGame/BugReport/Record", {{"msg", report}}));
    EXPECT_FALSE(refused.value("Success", false));
    EXPECT_EQ(refused.value("Message", std::string()), "内容过长");
    // Each report is 79 bytes under the bound: 100 fewer letters plus the 21 of JSON. All 40 must
    // be accepted, so the total may not be kept by refusing new reports.
    for (int i = 0; i < 40; ++i) {
        const std::string fits =
            R"({"bugDescription":")" + std::string(perRequest - 100, 'r') + R"("})";
        ASSERT_TRUE(
            nlohmann::json::parse(player.PostText("/UlmarchGame/BugReport/Record", {{"msg", fits}}))
                .value("Success", false));
    }
    EXPECT_LE(Scalar("SELECT SUM(length(Msg)) FROM BugReports"),
              static_cast<std::int64_t>(perPlayer));
}

}  // namespace
}  // namespace devserver
