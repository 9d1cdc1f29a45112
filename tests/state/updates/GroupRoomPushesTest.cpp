// The group room's push rows through the dispatcher: the room closed by an empty body or by Closed,
// a passed room spending an item, and nothing without a room keeper.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../data/modes/RecordingGroupRoomSink.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/GroupRoomChangeMsg.h"
#include "data/modes/GroupRoomRules.h"
#include "net/PushTable.h"
#include "net/RPCCmd.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

using Net::PushTable;
using Net::RPCCmd;

// Sends pushes written as JSON through the dispatch table and checks what is left in the room
// rules, in the change messages heard on the broker and in the counting sink. The dispatcher's
// handlers find the rules through the installed StateTargets, which holds a raw pointer to the
// fixture's own object. The target therefore has to be installed before a push and taken out
// before the fixture dies. Open gives the tests their common start: room 8, owned by player 1,
// with players 1 and 2.
class RoomTargets final : public StateTargets {
public:
    explicit RoomTargets(GroupRoomRules* room) : _room(room) {}
    GroupRoomRules* GroupRoom() override { return _room; }

private:
    GroupRoomRules* _room;
};

class GroupRoomPushesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlayerPushes();
        StateTargets::Install(std::make_shared<RoomTargets>(&rules));
        platform::rx::MessageBroker::Default()
            .Receive<GroupRoomChangeMsg>()
            .Subscribe([this](const GroupRoomChangeMsg& m) { changes.push_back(m); })
            .AddTo(subscriptions);
        // The same id as OwnerID in the pushes below, so the local player counts as the room's
        // owner.
        sink.player = 1;
    }
    void TearDown() override {
        // The subscription captures this and sits on the shared default broker, so it must end
        // before the fixture is destroyed.
        subscriptions.Dispose();
        StateTargets::Install(nullptr);
    }
    static void Push(RPCCmd cmd, const std::string& json) {
        // The choice has two ways: a command other than GroupRoomStatusChange is read as a
        // GroupRoomPlayerChangeMsg. A test of a third command needs its own branch here.
        const std::string bytes =
            cmd == RPCCmd::GroupRoomStatusChange
                ? SchemaCodec::ParseJson<Message::GroupRoomStatusChangeMsg>(json)
                      .SerializeAsString()
                : SchemaCodec::ParseJson<Message::GroupRoomPlayerChangeMsg>(json)
                      .SerializeAsString();
        const std::vector<std::uint8_t> body(bytes.begin(), bytes.end());
        PushTable::Dispatch(static_cast<std::uint8_t>(cmd), &body);
    }
    void Open() {
        Push(RPCCmd::GroupRoomStatusChange, R"({"Status":"LFG","Info":{"ID":8,"OwnerID":1,
            "Players":{"1":{"ID":1},"2":{"ID":2}}}})");
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(rules.Room());
    }

    platform::rx::CompositeDisposable subscriptions;
    std::vector<GroupRoomChangeMsg> changes;
    ModesTest::GroupRoomCounters sink;
    // Built from sink, so it must stay declared after it; members are built in declaration order.
    GroupRoomRules rules{sink};
};

TEST_F(GroupRoomPushesTest, EmptyBodyOrClosedClearsTheRoom) {
    Open();
    // Dispatch takes the body by pointer, and null stands for a push that came without one.
    PushTable::Dispatch(static_cast<std::uint8_t>(RPCCmd::GroupRoomStatusChange), nullptr);
    EXPECT_FALSE(rules.Room());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().Room, nullptr);
    EXPECT_EQ(changes.back().StatusChange, nullptr);

    Open();
    // Drops the message of the second opening, so the size check below counts what Closed alone
    // publishes: one message.
    changes.clear();
    Push(RPCCmd::GroupRoomStatusChange, R"({"Status":"Closed"})");
    EXPECT_FALSE(rules.Room());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Room, nullptr);
}

TEST_F(GroupRoomPushesTest, PassedRoomOfTheOwnerSpendsOneTicketWithoutAChance) {
    Open();
    // Two tickets, so a single spend (2 to 1) can be told from emptying the stack.
    sink.items[GroupRoomRules::RaidTicketItem] = 2;
    Push(RPCCmd::GroupRoomStatusChange, R"({"Status":"Passed","Info":{"ID":8,"OwnerID":1}})");
    EXPECT_EQ(sink.items[GroupRoomRules::RaidTicketItem], 1);
    EXPECT_EQ(sink.raidChance, 0);
    EXPECT_EQ(sink.raidCount, 1);
    EXPECT_EQ(sink.totalRaidCount, 1);
}

TEST_F(GroupRoomPushesTest, MembersChangeOnlyAnOpenRoom) {
    Push(RPCCmd::GroupRoomPlayerChange, R"({"IsJoin":true,"Player":{"ID":3}})");
    EXPECT_FALSE(rules.Room());
    EXPECT_TRUE(changes.empty());
    Open();
    Push(RPCCmd::GroupRoomPlayerChange, R"({"IsJoin":false,"Player":{"ID":2}})");
    // Player 2 leaving empties the list although Open named 1 and 2, so player 1 was not held in
    // MemberIds.
    EXPECT_TRUE(rules.Room()->MemberIds.empty());
    ASSERT_NE(changes.back().PlayerChange, nullptr);

    // Without a room keeper installed the push is dropped.
    StateTargets::Install(nullptr);
    Push(RPCCmd::GroupRoomStatusChange, R"({"Status":"Closed"})");
    // The same Closed push cleared the room in the first test; here the handler finds no keeper
    // and the room stays.
    EXPECT_TRUE(rules.Room());
}

}  // namespace
}  // namespace Orvex::Data
