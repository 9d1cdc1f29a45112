// The guild rules applied through the store's view: the guild-mission slots and supporters, the
// removal from the guild with its notice, and the member summaries asked for.
#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "UserDataSocialSinkFixture.h"
#include "data/social/GuildMissionRules.h"
#include "data/social/GuildState.h"
#include "framework/schema/SchemaCodec.h"
#include "state/sinks/UserDataGuildSink.h"

namespace Orvex::Data::ModelTest {
namespace {

// Drives the guild rules with a real store behind the sink. Mission replies go through the
// stateless GuildMissionRules, while membership goes through a GuildState that keeps the current
// guild and reports to the sink. What needs the interface or a request, such as notices, member
// queries and the kick confirmation, ends up in the recorded targets, where the test reads it or
// runs the stored callback.
class GuildSinkTest : public StoreSinkTest {
protected:
    UserDataGuildSink sink;
};

TEST_F(GuildSinkTest, MissionRepliesFillTheSlotsAndTheSupporters) {
    UserData& user = UserData::Instance();
    // The rows build on each other. An accepted reply writes all three slots, and one it leaves
    // out becomes 0: the third row sets slot 2 to 12 and empties 1 and 3. The refused second row
    // leaves 11, 0, 13 in place.
    struct Case {
        const char* json;
        std::array<std::uint32_t, 3> slots;
        bool applied;
    } cases[] = {
        {R"({"Success":true,"GuildMissionSupporter1":11,"GuildMissionSupporter3":13,
             "Supporters":[{"ID":11,"Level":3,"InMission":true},{"ID":13,"Level":1}]})",
         {11, 0, 13},
         true},
        {R"({"Success":false,"GuildMissionSupporter2":12})", {11, 0, 13}, false},
        {R"({"Success":true,"GuildMissionSupporter2":12,"Supporters":[{"ID":11,"Level":4}]})",
         {0, 12, 0},
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuildMissionRules::Apply(SchemaCodec::ParseJson<Message::GuildMissionMsg>(c.json),
                                           sink),
                  c.applied);
        // Slots are numbered from 1 and the expected array from 0.
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(user.GuildMissionSupporter(n)->Value(), c.slots[n - 1]) << c.json << n;
    }
    // Supporter 13 is missing from the last reply but stays: listed supporters are updated or
    // added, and the others are not removed.
    EXPECT_EQ(user.Supporters()->Count(), 2);
    EXPECT_EQ(user.GetSupporter(11)->Level()->Value(), 4u);
    EXPECT_FALSE(user.GetSupporter(11)->InMission()->Value());  // the whole record applies
}

TEST_F(GuildSinkTest, RemovalClearsTheGuildStateAndShowsTheNoticeOnce) {
    UserData& user = UserData::Instance();
    user.ID()->SetValue(500);
    // Kept by the test so it can check that removal resets this same object rather than putting a
    // new one in the store.
    auto guild = std::make_shared<GuildData>();
    guild->ID()->SetValue(77);
    guild->Level()->SetValue(3);
    user.GuildData()->SetValue(guild);
    // Built for player 500, the same id the kick pushes carry below, so they concern this player
    // and not another member.
    GuildState state(500, sink);
    GuildProto current;
    current.set_id(77);
    current.add_members(500);
    state.SetCurrent(current);

    // New members are asked for; a record repeating them asks for nothing more.
    GuildProto record = current;
    record.add_members(501);
    record.add_members(502);
    // Player 500 is already a member of the current guild, so only 501 and 502 are new the first
    // time.
    state.ApplyRecord(record);
    state.ApplyRecord(record);
    EXPECT_EQ(targets->requested, (std::vector<std::uint32_t>{501, 502}));

    Message::CommonMsgWithParamList kick;
    // The message is the number that ends up in KickMsg, and the parameter is the id of the
    // removed player.
    kick.set_message("2");
    kick.add_param("500");
    ASSERT_TRUE(state.ApplyPush(GuildState::GuildKickOut, kick.SerializeAsString()));
    EXPECT_EQ(guild->ID()->Value(), 0u);
    EXPECT_EQ(guild->Level()->Value(), 0u);
    EXPECT_EQ(guild->KickMsg()->Value(), 2u);
    EXPECT_EQ(targets->floating.size(), 1u);  // the notice
    ASSERT_TRUE(targets->confirm);
    // Running the stored callback plays the part of the server's answer, and only then does
    // KickMsg return to 0.
    targets->confirm();  // "/Guild/KickMsgConfirm" answered
    EXPECT_EQ(guild->KickMsg()->Value(), 0u);

    // KickMsg 1 has no notice to show.
    ASSERT_TRUE(state.ApplyPush(GuildState::GuildKickOut, [] {
        Message::CommonMsgWithParamList again;
        again.set_message("1");
        again.add_param("500");
        return again.SerializeAsString();
    }()));
    EXPECT_EQ(guild->KickMsg()->Value(), 1u);
    // Still the single notice from the first kick, although KickMsg was set again.
    EXPECT_EQ(targets->floating.size(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
