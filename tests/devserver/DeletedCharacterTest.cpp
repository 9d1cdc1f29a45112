// A deleted character leaves nothing behind on the server run as its own process: its guild passes
// to a member or dissolves, its applications go, its duel place goes to the next, and its room
// closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AloneServer.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "RawSocket.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

// The rebate call must succeed before the guild is founded. The new guild's id comes from Param, a
// JSON text inside the JSON reply, so it is parsed a second time. A reply without Param falls back
// to "{}" and gives id 0. The checks here are EXPECTs, so after a failure the caller still runs on
// with whatever id was read.
std::uint32_t FoundGuild(LocalServerCalls& owner, const std::string& name) {
    EXPECT_TRUE(Send(owner, "/UlmarchCenter/Rebate/PublicBetaRebate", {}).Success);
    const auto founded = nlohmann::json::parse(
        owner.PostText("/UlmarchGame/Guild/Create", {{"name", name}, {"avatar", "1"}}));
    EXPECT_TRUE(founded.value("Success", false)) << founded.dump();
    return nlohmann::json::parse(founded.value("Param", std::string("{}"))).value("ID", 0u);
}

// The player deletes a character with its own session: the token also goes in the form, beside the
// character's id. Only the success flag is returned, for the caller to assert on.
bool Delete(LocalServerCalls& player, std::uint32_t character) {
    return Send(player, "/UlmarchCenter/Common/DeleteCharacter",
                {{"token", player.token}, {"cid", std::to_string(character)}})
        .Success;
}

// Asks for a guild's info as the given player. A refused request gives a null JSON value, which is
// how the tests tell a dissolved guild from one that still stands.
nlohmann::json Guild(LocalServerCalls& asker, std::uint32_t guild) {
    const auto info = nlohmann::json::parse(
        asker.PostText("/UlmarchGame/Guild/GetInfo", {{"guildId", std::to_string(guild)}}));
    return info.value("Success", false)
               ? nlohmann::json::parse(info.value("Param", std::string("{}")))
               : nlohmann::json();
}

TEST(DeletedCharacterTest, ItsGuildDuelPlaceAndRoomDoNotOutliveIt) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t ownerId = 0, memberId = 0, applicantId = 0, loneId = 0;
    // NewPlayer writes the character's id through the pointer. The ids are needed later, to accept
    // a member, to delete a character and to recognise the heir.
    LocalServerCalls owner = server.NewPlayer("deleted-owner", &ownerId);
    LocalServerCalls member = server.NewPlayer("deleted-member", &memberId);
    LocalServerCalls applicant = server.NewPlayer("deleted-applicant", &applicantId);
    LocalServerCalls lone = server.NewPlayer("deleted-lone", &loneId);

    // A guild with a member passes to it; a guild of one with an applicant dissolves.
    const std::uint32_t kept = FoundGuild(owner, "Kept");
    // Join only files an application; the owner's Accept below turns it into membership. The
    // applicant to "Gone" is left at the first step, so that guild has one member when its owner
    // is deleted.
    ASSERT_TRUE(
        Send(member, "/UlmarchGame/Guild/Join", {{"guildId", std::to_string(kept)}}).Success);
    ASSERT_TRUE(
        Send(owner, "/UlmarchGame/Guild/Accept", {{"otherId", std::to_string(memberId)}}).Success);
    const std::uint32_t gone = FoundGuild(lone, "Gone");
    ASSERT_TRUE(
        Send(applicant, "/UlmarchGame/Guild/Join", {{"guildId", std::to_string(gone)}}).Success);

    // The owner takes the first duel place and opens a room.
    ASSERT_TRUE(Send(owner, "/UlmarchGame/PVP/StartDuel", {{"battleCfgId", "0"}}).Success);
    ASSERT_TRUE(
        Send(owner, "/UlmarchGame/PVP/FinishDuel",
             {{"win", "True"}, {"index", "0"}, {"battleRecord", "{}"}, {"battleRecordVs", "{}"}})
            .Success);
    // The rank comes back as text in Message: "1" is the first place, and "0" is the answer for a
    // character that holds none.
    ASSERT_EQ(Send(owner, "/UlmarchGame/PVP/GetSelfRank", {}).Message, "1");
    // This connection stays open in the test until its end, so the room's closing later is not
    // brought about by the test hanging up.
    RawSocket socket(server.process->SocketPort());
    ASSERT_TRUE(socket.LogIn(owner.token));
    Orvex::Message::GroupRoomActionMsg create;
    create.set_mapid(65536 + 2 * 256);
    socket.Send(45, 3, create.SerializeAsString());
    Orvex::Message::GroupRoomInfo room;
    const auto created = socket.NextReply();
    // An empty body also parses, as a room with id 0, so the id is checked as well. It is kept to
    // look the room up after the deletion.
    ASSERT_TRUE(created && room.ParseFromString(*created) && room.id() != 0);

    ASSERT_TRUE(Delete(owner, ownerId));
    ASSERT_TRUE(Delete(lone, loneId));

    const auto passed = Guild(member, kept);
    EXPECT_EQ(passed.value("Owner", 0u), memberId) << passed.dump();
    EXPECT_TRUE(Guild(member, gone).is_null());
    // The applicant's first application went to the dissolved guild; it can now apply to another
    // one.
    EXPECT_TRUE(
        Send(applicant, "/UlmarchGame/Guild/Join", {{"guildId", std::to_string(kept)}}).Success);

    // The member has not fought yet, so it holds no place of its own and did not inherit the
    // owner's. Its win below then brings it to "1", the rank the deleted owner had.
    EXPECT_EQ(Send(member, "/UlmarchGame/PVP/GetSelfRank", {}).Message, "0");
    ASSERT_TRUE(Send(member, "/UlmarchGame/PVP/StartDuel", {{"battleCfgId", "0"}}).Success);
    ASSERT_TRUE(
        Send(member, "/UlmarchGame/PVP/FinishDuel",
             {{"win", "True"}, {"index", "0"}, {"battleRecord", "{}"}, {"battleRecordVs", "{}"}})
            .Success);
    EXPECT_EQ(Send(member, "/UlmarchGame/PVP/GetSelfRank", {}).Message, "1");

    RawSocket other(server.process->SocketPort());
    ASSERT_TRUE(other.LogIn(member.token));
    Orvex::Message::SingleIdMsg id;
    // The lookup uses the id of the deleted owner's room and comes from another player's
    // connection. A reply must still arrive; it is its empty body that says there is no room.
    id.set_id(room.id());
    other.Send(54, 4, id.SerializeAsString());
    const auto found = other.NextReply();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());  // no such room any more
    EXPECT_EQ(server.process->Terminate(), 0);
}

// The heir of a deleted owner is a vice owner before any plain member who joined earlier; the
// places above a deleted character's duel place stay.
TEST(DeletedCharacterTest, ItsGuildPassesToTheViceAndThePlacesAboveItStay) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t ownerId = 0, plainId = 0, viceId = 0;
    LocalServerCalls owner = server.NewPlayer("heir-owner", &ownerId);
    LocalServerCalls plain = server.NewPlayer("heir-plain", &plainId);
    LocalServerCalls vice = server.NewPlayer("heir-vice", &viceId);
    LocalServerCalls above = server.NewPlayer("heir-duellist");
    const std::uint32_t guild = FoundGuild(owner, "Heirs");
    // The array's order is the order of joining: plain comes in before vice. An heir chosen by
    // time of joining alone would be plain, and the owner check at the end would fail.
    const std::pair<LocalServerCalls*, std::uint32_t> joiners[] = {{&plain, plainId},
                                                                   {&vice, viceId}};
    for (const auto& [who, id] : joiners) {
        ASSERT_TRUE(
            Send(*who, "/UlmarchGame/Guild/Join", {{"guildId", std::to_string(guild)}}).Success);
        ASSERT_TRUE(
            Send(owner, "/UlmarchGame/Guild/Accept", {{"otherId", std::to_string(id)}}).Success);
    }
    ASSERT_TRUE(
        Send(owner, "/UlmarchGame/Guild/GiveVice2", {{"otherId", std::to_string(viceId)}}).Success);

    // Duel places as these first wins leave them: the owner's last, below the three others.
    const auto duel = [&](LocalServerCalls& who) {
        // ASSERT macros return from the function they stand in, so this lambda must return void. A
        // failure here ends only this player's duel, and the loop goes on to the next one.
        ASSERT_TRUE(Send(who, "/UlmarchGame/PVP/StartDuel", {{"battleCfgId", "0"}}).Success);
        ASSERT_TRUE(
            Send(
                who, "/UlmarchGame/PVP/FinishDuel",
                {{"win", "True"}, {"index", "0"}, {"battleRecord", "{}"}, {"battleRecordVs", "{}"}})
                .Success);
    };
    const auto place = [&](LocalServerCalls& who) {
        return std::stoi(Send(who, "/UlmarchGame/PVP/GetSelfRank", {}).Message);
    };
    // All four duels are fought before any place is read, because a later win may move the places
    // of earlier winners.
    for (LocalServerCalls* who : {&above, &owner, &plain, &vice})
        duel(*who);
    const int deleted = place(owner);
    std::vector<std::pair<LocalServerCalls*, int>> places;
    for (LocalServerCalls* who : {&above, &plain, &vice})
        places.emplace_back(who, place(*who));
    // A smaller number is a higher place. This must hold before the deletion, or the last loop
    // would test the wrong thing: a place below the owner's may move up when the owner goes. If
    // the owner were at 4 and the others at 1, 2 and 3, those three numbers would have to be the
    // same afterwards.
    ASSERT_TRUE(
        std::all_of(places.begin(), places.end(), [&](auto& p) { return p.second < deleted; }));

    ASSERT_TRUE(Delete(owner, ownerId));
    // Plain asks, so the guild is still there for a member who did not inherit it.
    EXPECT_EQ(Guild(plain, guild).value("Owner", 0u), viceId);
    for (auto& [who, before] : places)
        EXPECT_EQ(place(*who), before) << before;  // above it: none moves
    EXPECT_EQ(server.process->Terminate(), 0);
}

}  // namespace
}  // namespace devserver
