// The client's group room: the replies that set or clear it, pushes 38 and 39 with what each
// announces, the passed room's bookkeeping, the failure values, and the raid invitations.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "RecordingGroupRoomSink.h"
#include "data/core/CommonMsgResults.h"
#include "data/core/MapEntries.h"
#include "data/modes/GroupRoomChangeMsg.h"
#include "data/modes/GroupRoomRules.h"
#include "data/modes/IGroupRoomRequests.h"
#include "data/modes/RaidInviteRules.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {
namespace {

using Message::GroupRoomInfo;

GroupRoomInfo Room(const std::string& json) {
    return SchemaCodec::ParseJson<GroupRoomInfo>(json);
}

// Room 8 of captain 1 with member 2; member 3 is in battle.
const char* kRoom = R"({"ID":8,"OwnerID":1,"MaxPlayer":3,
  "Players":{"1":{"ID":1,"Name":"Ann"},"2":{"ID":2,"Name":"Bob","Gender":1}},
  "PlayersInBattle":[{"ID":3}]})";

class GroupRoomRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The broker is shared by the whole process, so changes announced by the rules of any test
        // object arrive here.
        platform::rx::MessageBroker::Default()
            .Receive<GroupRoomChangeMsg>()
            .Subscribe([this](const GroupRoomChangeMsg& m) { changes.push_back(m); })
            .AddTo(subscriptions);
        // Player 1 is the captain in kRoom.
        sink.player = 1;
    }
    // The handler holds this fixture, so it must be gone before the next test publishes on the
    // shared broker.
    void TearDown() override { subscriptions.Dispose(); }
    template <class Msg>
    std::string Wire(const std::string& json) {
        // The push handlers take the serialized bytes, so the readable JSON is turned into them
        // here.
        return SchemaCodec::ParseJson<Msg>(json).SerializeAsString();
    }
    void Status(const std::string& json) {
        // True means the body could be parsed; it is also returned for a push that changes
        // nothing.
        ASSERT_TRUE(rules.HandleStatusChange(Wire<Message::GroupRoomStatusChangeMsg>(json)));
    }
    void Player(const std::string& json) {
        ASSERT_TRUE(rules.HandlePlayerChange(Wire<Message::GroupRoomPlayerChangeMsg>(json)));
    }

    platform::rx::CompositeDisposable subscriptions;
    std::vector<GroupRoomChangeMsg> changes;
    ModesTest::GroupRoomCounters sink;
    // Built on sink, which therefore has to be declared before it.
    GroupRoomRules rules{sink};
};

TEST_F(GroupRoomRulesTest, RepliesSetAndClearTheRoom) {
    const auto room = Room(kRoom);
    rules.ApplyCheck(&room);
    ASSERT_TRUE(rules.Room());
    EXPECT_EQ(rules.Room()->CaptainId, 1u);
    // The captain is kept apart: of the players 1 and 2, only 2 is listed as a member.
    EXPECT_EQ(rules.Room()->MemberIds, (std::vector<std::uint32_t>{2}));
    rules.ApplyCheck(nullptr);
    EXPECT_FALSE(rules.Room());
    EXPECT_TRUE(changes.empty());  // the check sets and clears silently

    EXPECT_TRUE(GroupRoomRules::ApplyList(nullptr).empty());
    Message::SeveralGroupRoomInfoMsg list;
    *list.add_rooms() = room;
    EXPECT_EQ(GroupRoomRules::ApplyList(&list).size(), 1u);

    Message::GroupRoomInfoMsg invited;
    invited.set_success(true);
    *invited.mutable_roominfo() = room;
    EXPECT_TRUE(GroupRoomRules::ApplyInvite(&invited));
    EXPECT_FALSE(rules.Room());  // 47 is followed by a reload (40), its roomInfo is not taken
    EXPECT_FALSE(rules.ApplyCreate(nullptr));  // refused: nothing changes
    EXPECT_FALSE(rules.Room());
    // A refusal that carries a message is treated like a null reply: no room is set.
    Message::GroupRoomInfoMsg joined;
    joined.set_message("已有队伍");
    EXPECT_FALSE(rules.ApplyJoin(&joined));
    EXPECT_FALSE(rules.Room());
    joined.set_success(true);
    *joined.mutable_roominfo() = room;
    EXPECT_TRUE(rules.ApplyJoin(&joined));
    // The requested value is written only after a successful reply, so the failed attempt to
    // switch it off below leaves it on.
    EXPECT_TRUE(rules.ApplySetAutoAdd(true, &Message::CommonMsgResults::SuccessMsg()));
    EXPECT_TRUE(rules.Room()->Info.autoadd());
    EXPECT_FALSE(rules.ApplySetAutoAdd(false, &Message::CommonMsgResults::FailMsg()));
    EXPECT_TRUE(rules.Room()->Info.autoadd());
    EXPECT_FALSE(rules.ApplyLeave(nullptr));  // forgotten after any reply
    EXPECT_FALSE(rules.Room());

    // Failure values of a request that failed on the socket.
    EXPECT_EQ(GroupRoomRules::FailureOf(40), nullptr);
    EXPECT_EQ(GroupRoomRules::FailureOf(45), nullptr);
    // The kind of failure depends on the command: null where the reply is the room itself,
    // otherwise an empty reply of the command's own type or the shared failure message, compared
    // here by address.
    EXPECT_EQ(GroupRoomRules::FailureOf(41)->GetDescriptor()->name(), "GroupRoomInfoMsg");
    EXPECT_EQ(GroupRoomRules::FailureOf(46)->GetDescriptor()->name(), "GroupRaidRewardMsg");
    EXPECT_EQ(GroupRoomRules::FailureOf(44).get(), &Message::CommonMsgResults::FailMsg());

    // Applicants are cut to 32 bits in their given order: 4294967303 is 2^32 + 7 and becomes 7.
    auto applied = Room(R"({"AppliedPlayers":["4294967303","5"]})");
    EXPECT_EQ(GroupRoomRules::AppliedPlayers(applied), (std::vector<std::uint32_t>{7, 5}));
}

TEST_F(GroupRoomRulesTest, StatusPushes) {
    Status(R"({"Status":"Started"})");  // no room and no Info: ignored, logged
    EXPECT_TRUE(changes.empty());
    Status(R"({"Status":"Closed","Info":)" + std::string(kRoom) + "}");  // taken, then cleared
    EXPECT_FALSE(rules.Room());
    // Taking and clearing the room is announced once, with the null room as the result.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Room, nullptr);

    const auto room = Room(kRoom);
    rules.ApplyCheck(&room);
    changes.clear();
    // The other owner in Info shows whether Info is read: captain 1 and the player in battle both
    // stay.
    Status(R"({"Status":"LFG","Info":{"ID":8,"OwnerID":5}})");
    EXPECT_EQ(rules.Room()->Info.ownerid(), 1u);  // LFG changes only Status
    EXPECT_EQ(rules.Room()->PlayersInBattle.size(), 1u);
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_NE(changes[0].StatusChange, nullptr);

    // Started does take Info: player 4 joins the members, and the battle list becomes 1 and 4 in
    // place of 3. The captain stays out of MemberIds again.
    Status(std::string(R"({"Status":"Started","Info":)") + R"({"ID":8,"OwnerID":1,
      "Players":{"1":{"ID":1},"2":{"ID":2},"4":{"ID":4}},"PlayersInBattle":[{"ID":1},{"ID":4}]}})");
    EXPECT_EQ(rules.Room()->MemberIds, (std::vector<std::uint32_t>{2, 4}));
    EXPECT_EQ(rules.Room()->PlayersInBattle.size(), 2u);
    EXPECT_EQ(rules.Room()->Info.status(), Message::Started);

    ASSERT_TRUE(rules.HandleStatusChange(""));  // an empty body clears and announces
    EXPECT_FALSE(rules.Room());
    EXPECT_EQ(changes.back().Room, nullptr);
    // A lone 0xff is a protobuf tag cut short, so parsing fails and the handler returns false.
    EXPECT_FALSE(rules.HandleStatusChange("\xff"));
}

TEST_F(GroupRoomRulesTest, PlayerPushes) {
    Player(R"({"IsJoin":true,"Player":{"ID":4}})");  // no room: nothing, no announcement
    EXPECT_TRUE(changes.empty());
    const auto room = Room(kRoom);
    rules.ApplyCheck(&room);
    Player(R"({"IsJoin":false,"Player":{"ID":1}})");  // the captain's departure changes nothing
    EXPECT_EQ(rules.Room()->Info.players_size(), 2);
    Player(R"({"IsJoin":true,"Player":{"ID":2,"Name":"Bobby"}})");  // re-join replaces
    // The member is listed once, not twice, after joining again.
    EXPECT_EQ(rules.Room()->MemberIds, (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(MapEntries::Find(rules.Room()->Info.players(), 2u)->value().name(), "Bobby");
    Player(R"({"IsJoin":true,"Player":{"ID":4}})");
    Player(R"({"IsJoin":false,"Player":{"ID":2}})");
    // Joining and leaving must change both the id list and the player map, so both are checked.
    EXPECT_EQ(rules.Room()->MemberIds, (std::vector<std::uint32_t>{4}));
    EXPECT_FALSE(MapEntries::Contains(rules.Room()->Info.players(), 2u));
    // The four are the captain's departure, the second joining of 2, the joining of 4 and the
    // departure of 2. The first is announced although it changes nothing.
    EXPECT_EQ(changes.size(), 4u);  // one per push; the check announced nothing
    EXPECT_EQ(changes.back().PlayerChange->player().id(), 2u);
    // A body that cannot be parsed is reported by the return value and announces nothing.
    EXPECT_FALSE(rules.HandlePlayerChange("\xff"));
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(GroupRoomRulesTest, APassedRoomBooksTheClear) {
    // A row gives the player, the chances and the tickets before the pass, then the chances,
    // assist chances and tickets after it. Assist chances start at 5 throughout.
    const struct {
        std::uint32_t player;
        std::int32_t chances;
        std::int64_t tickets;
        std::int32_t chancesAfter, assistAfter;
        std::int64_t ticketsAfter;
    } cases[] = {
        {1, 2, 1, 1, 5, 1},  // captain: a chance
        {1, 0, 1, 0, 5, 0},  // captain without chances: a ticket
        {1, 0, 0, 0, 5, 0},  // neither: nothing spent, still counted
        {2, 2, 1, 2, 4, 1},  // member: an assist chance
    };
    for (const auto& c : cases) {
        // Fresh counters for each row, so the clear counts below must be exactly 1.
        ModesTest::GroupRoomCounters counters;
        counters.player = c.player;
        counters.raidChance = c.chances;
        counters.assistChance = 5;
        counters.items[GroupRoomRules::RaidTicketItem] = c.tickets;
        GroupRoomRules passed(counters);
        const auto room = Room(kRoom);
        // The room must be known before the push, as it is for a client that took part.
        passed.ApplyCheck(&room);
        const auto push = SchemaCodec::ParseJson<Message::GroupRoomStatusChangeMsg>(
            std::string(R"({"Status":"Passed","Info":)") + kRoom + "}");
        passed.ApplyStatusChange(&push);
        // The clear is counted whatever was paid, even in the third row where nothing was left to
        // spend.
        EXPECT_EQ(counters.raidCount, 1) << c.player << " " << c.chances;
        EXPECT_EQ(counters.totalRaidCount, 1);
        EXPECT_EQ(counters.raidChance, c.chancesAfter);
        EXPECT_EQ(counters.assistChance, c.assistAfter);
        EXPECT_EQ(counters.items[GroupRoomRules::RaidTicketItem], c.ticketsAfter);
        EXPECT_EQ(counters.dailyAssists, c.player == 1 ? 0 : 1);
        // Captain and member advance the same tasks, in this order, although only the member's
        // daily assists grow.
        EXPECT_EQ(counters.tasks, (std::vector<std::string>{"HeroTasks", "Assist+1"}));
        EXPECT_EQ(passed.Room()->Info.status(), Message::Passed);
    }

    // The reward: totals set, gains shown, the room forgotten.
    sink.items[100001] = 300;
    const auto room = Room(kRoom);
    rules.ApplyCheck(&room);
    auto reward = SchemaCodec::ParseJson<Message::GroupRaidRewardMsg>(
        R"({"Success":true,"Items":[{"ID":100001,"Count":"500"}]})");
    const auto gains = rules.ApplyReward(&reward);
    ASSERT_EQ(gains.size(), 1u);
    // The reply's count is the new total, not the gain: 500 - 300 = 200 is shown and 500 is
    // stored.
    EXPECT_EQ(gains[0].count(), 200);
    EXPECT_EQ(sink.items[100001], 500);
    EXPECT_FALSE(rules.Room());

    // A refused claim applies no items and still forgets the room, announced.
    rules.ApplyCheck(&room);
    changes.clear();
    reward.set_success(false);
    EXPECT_TRUE(rules.ApplyReward(&reward).empty());
    EXPECT_EQ(sink.items[100001], 500);
    EXPECT_FALSE(rules.Room());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Room, nullptr);

    // A helping member without assist chances still spends one.
    ModesTest::GroupRoomCounters helper;
    helper.player = 2;
    GroupRoomRules helped(helper);
    helped.ApplyCheck(&room);
    const auto passed = SchemaCodec::ParseJson<Message::GroupRoomStatusChangeMsg>(
        std::string(R"({"Status":"Passed","Info":)") + kRoom + "}");
    helped.ApplyStatusChange(&passed);
    // Assist chances go below zero, from 0 to -1, unlike the captain's raid chances, which stay at
    // 0 in the table above.
    EXPECT_EQ(helper.assistChance, -1);
}

class RoomRequests final : public IGroupRoomRequests {
public:
    std::vector<std::uint32_t> fetched;
    // Records the ids asked for, so the test can see the request without a socket.
    void GetRoom(std::uint32_t id) override { fetched.push_back(id); }
};

TEST_F(GroupRoomRulesTest, InvitationsFromOutsideTheRoomAreDropped) {
    auto invite = SchemaCodec::ParseJson<Message::RaidInviteMsg>(
        std::string(R"({"From":2,"To":1,"Description":"[b]come[/b]","Info":)") + kRoom + "}");
    // The added brackets show exactly which part of the text went through the escape.
    const auto escape = [](std::string_view text) { return "<" + std::string(text) + ">"; };
    const auto shown =
        RaidInviteRules::Receive(RaidInviteRules::PrivateRaidInvite, invite, 1, nullptr, escape);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Partner, 2u);
    // The invitation carries only the sender's id; name and gender are looked up among the players
    // in its room.
    EXPECT_EQ(shown->SenderName, "Bob");
    EXPECT_TRUE(shown->SenderFemale);
    // The dash is put in front after escaping, so it stands outside the brackets.
    EXPECT_EQ(shown->DescriptionLine, " ——<[b]come[/b]>");
    // The inviter's own copy names the receiver as partner; a blocked partner drops it.
    invite.set_from(1);
    EXPECT_EQ(RaidInviteRules::Receive(12, invite, 1, nullptr, escape)->Partner, 1u);
    // For player 5 the partner is the sender, 1, which the predicate reports as blocked.
    EXPECT_FALSE(RaidInviteRules::Receive(
        11, invite, 5, [](std::uint32_t id) { return id == 1; }, escape));
    // Player 6 is not in the room's player list, so the invitation is dropped even with no one
    // blocked.
    invite.set_from(6);
    EXPECT_FALSE(RaidInviteRules::Receive(11, invite, 5, nullptr, escape));
    invite.clear_description();
    invite.set_from(1);
    // Without a description the line is empty, with neither the dash nor the escaped brackets.
    EXPECT_EQ(RaidInviteRules::Receive(11, invite, 5, nullptr, escape)->DescriptionLine, "");

    RoomRequests requests;
    RaidInviteRules::Open(invite, requests);
    // Opening asks once, for the id of the room in the invitation.
    EXPECT_EQ(requests.fetched, (std::vector<std::uint32_t>{8}));
}

}  // namespace
}  // namespace Orvex::Data
