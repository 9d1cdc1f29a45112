// The player's room as the screens read it: the records built from the members' summaries (the
// captain anew, a member once), UserData.GroupRoom in step before each announcement, and a late
// status push of another room dropped.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../data/modes/RecordingGroupRoomSink.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/GroupRoomChangeMsg.h"
#include "data/modes/RaidSeriesDays.h"
#include "features/modes/raid/RaidRoom.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Raid {
namespace {

using Data::SchemaCodec;

constexpr const char* kRoom = R"({"ID":8,"OwnerID":1,"MapID":66048,
  "Players":{"1":{"ID":1,"Name":"Ann"},"2":{"ID":2,"Name":"Bob"}},
  "PlayersInBattle":[{"ID":1}]})";

class RaidRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink.player = 2;
        platform::rx::MessageBroker::Default()
            .Receive<Data::GroupRoomChangeMsg>()
            .Subscribe([this](const Data::GroupRoomChangeMsg& m) {
                // What a screen reads while it redraws from the notice.
                const auto& held = Data::UserData::Instance().GroupRoom();
                heldAtNotice.push_back(held != nullptr ? held->Info.players_size() : -1);
                changes.push_back(m);
            })
            .AddTo(subscriptions);
    }
    void TearDown() override {
        subscriptions.Dispose();
        Data::UserData::Instance().GroupRoom().reset();
    }
    void Player(const std::string& json) {
        room.Rules().ApplyPlayerChange(
            SchemaCodec::ParseJson<Message::GroupRoomPlayerChangeMsg>(json));
    }
    void Status(const std::string& json) {
        const auto push = SchemaCodec::ParseJson<Message::GroupRoomStatusChangeMsg>(json);
        room.Rules().ApplyStatusChange(&push);
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Data::UserData>>& p) {
        std::vector<std::string> names;
        for (const auto& record : p)
            names.push_back(record->Name()->Value().value_or("?"));
        return names;
    }

    ModesTest::GroupRoomCounters sink;
    // Records of the summary's id and name only: what the view keeps is the point here.
    RaidRoom room{sink, [](const Data::SimpleUserData& summary) {
                      auto record = std::make_shared<Data::UserData>();
                      record->ID()->SetValue(summary.id());
                      record->Name()->SetValue(summary.name());
                      return record;
                  }};
    platform::rx::CompositeDisposable subscriptions;
    std::vector<Data::GroupRoomChangeMsg> changes;
    std::vector<int> heldAtNotice;
};

TEST_F(RaidRoomTest, RecordsFollowTheMembersSummaries) {
    const auto info = SchemaCodec::ParseJson<Message::GroupRoomInfo>(kRoom);
    room.Rules().ApplyCheck(&info);  // the login's check: set, no notice
    EXPECT_TRUE(changes.empty());
    ASSERT_NE(Data::UserData::Instance().GroupRoom(), nullptr);
    EXPECT_EQ(room.RoomId(), 8u);
    const auto& view = room.View();
    ASSERT_NE(view.CaptainData, nullptr);
    EXPECT_EQ(view.CaptainData->Name()->Value(), "Ann");
    EXPECT_EQ(Names(view.PlayersData), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(view.PlayersDataInBattle.size(), 1u);

    // A member joining again keeps its first record; the captain's summary makes a new one.
    const auto bob = view.PlayersData[0];
    const auto ann = view.CaptainData;
    Player(R"({"IsJoin":true,"Player":{"ID":2,"Name":"Bobby"}})");
    ASSERT_EQ(view.PlayersData.size(), 1u);
    EXPECT_EQ(view.PlayersData[0], bob);
    Player(R"({"IsJoin":true,"Player":{"ID":1,"Name":"Anna"}})");
    EXPECT_NE(view.CaptainData, ann);
    EXPECT_EQ(view.CaptainData->Name()->Value(), "Anna");
    EXPECT_EQ(view.PlayersData.size(), 1u);
    Player(R"({"IsJoin":true,"Player":{"ID":4,"Name":"Cy"}})");
    EXPECT_EQ(Names(view.PlayersData), (std::vector<std::string>{"Bob", "Cy"}));

    // The captain's departure changes nothing but is still announced; a member's removes it.
    changes.clear();
    heldAtNotice.clear();
    Player(R"({"IsJoin":false,"Player":{"ID":1}})");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(view.CaptainData->Name()->Value(), "Anna");
    Player(R"({"IsJoin":false,"Player":{"ID":2}})");
    EXPECT_EQ(Names(view.PlayersData), (std::vector<std::string>{"Cy"}));
    EXPECT_EQ(heldAtNotice, (std::vector<int>{3, 2}));  // the store was in step at each notice

    // A push without a player is dropped.
    changes.clear();
    Player(R"({"IsJoin":true})");
    EXPECT_TRUE(changes.empty());

    // Applicants are built once and go with the next status change.
    room.Rules().CacheApplicant(SchemaCodec::ParseJson<Data::SimpleUserData>(R"({"ID":9})"));
    ASSERT_EQ(view.CachedAppliedPlayers.count(9), 1u);
    Status(R"({"Status":"LFG","Info":{"ID":8,"OwnerID":1}})");
    EXPECT_EQ(view.CachedAppliedPlayers.count(9), 1u);
    Status(std::string(R"({"Status":"Started","Info":)") + kRoom + "}");
    EXPECT_TRUE(view.CachedAppliedPlayers.empty());
    EXPECT_EQ(Data::UserData::Instance().GroupRoom()->Info.status(), Message::Started);
}

TEST_F(RaidRoomTest, AStatusPushOfAnotherRoomIsDropped) {
    const auto info = SchemaCodec::ParseJson<Message::GroupRoomInfo>(kRoom);
    room.Rules().ApplyCheck(&info);
    // A late push of a room the player left before joining room 8 must not overwrite it.
    Status(R"({"Status":"Passed","Info":{"ID":5,"OwnerID":2,"Players":{"2":{"ID":2}}}})");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(sink.raidCount, 0);
    ASSERT_TRUE(room.Rules().Room());
    EXPECT_EQ(room.Rules().Room()->Info.id(), 8u);
    EXPECT_EQ(room.Rules().Room()->Info.status(), Message::LFG);
    EXPECT_EQ(Data::UserData::Instance().GroupRoom()->Info.id(), 8u);

    // A push of the held room still applies; an empty one clears the room and the store.
    Status(R"({"Status":"Failed","Info":{"ID":8,"OwnerID":1}})");
    EXPECT_EQ(Data::UserData::Instance().GroupRoom()->Info.status(), Message::Failed);
    room.Rules().ApplyStatusChange(nullptr);
    EXPECT_EQ(Data::UserData::Instance().GroupRoom(), nullptr);
    EXPECT_EQ(room.View().CaptainData, nullptr);
    EXPECT_EQ(room.RoomId(), 0u);
}

TEST(RaidSeriesTest, TheSeriesOfTheDay) {
    using D = platform::DayOfWeek;
    const struct {
        D day;
        std::vector<std::uint32_t> series;
    } cases[] = {{D::Sunday, {1, 2, 3}}, {D::Monday, {1}},   {D::Tuesday, {2}},
                 {D::Wednesday, {3}},    {D::Thursday, {1}}, {D::Saturday, {3}}};
    for (const auto& c : cases)
        EXPECT_EQ(Data::RaidSeriesDays::OpenOn(c.day), c.series) << static_cast<int>(c.day);
}

}  // namespace
}  // namespace Orvex::Raid
