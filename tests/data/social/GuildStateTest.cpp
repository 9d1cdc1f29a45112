// The player's guild on the client: whole records onto the current guild, the field pushes, the join
// reply with its one-hour applications, the boss fight of command 22 and push 23, the mission slots.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "data/core/MapEntries.h"
#include "data/social/GuildMissionRules.h"
#include "data/social/GuildRaidFight.h"
#include "data/social/GuildState.h"
#include "data/social/IGuildStateSink.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

// The id of the player the state belongs to; a kick that names it drops the whole guild.
constexpr std::uint32_t kSelf = 7;

// Remembers what the state and the mission rules hand on. The slots start at 9, so a call that
// never came differs from one that wrote zeros. Requested ids hold the last call only, while
// removals and supporters add up.
struct RecordingSink final : IGuildStateSink {
    void RequestMembers(const std::vector<std::uint32_t>& ids) override { requested = ids; }
    void RemovedFromGuild(std::uint32_t kickMsg) override { removed.push_back(kickMsg); }
    void SetGuildMissionSupporters(const std::array<std::uint32_t, 3>& s) override { slots = s; }
    void ApplySupporter(const SupporterProto& s) override { supporters.push_back(s.id()); }

    std::vector<std::uint32_t> requested, removed, supporters;
    std::array<std::uint32_t, 3> slots{9, 9, 9};
};

// The id 3 matters beyond this helper: the push for the temporary owner names its guild and is
// refused for another id.
GuildProto Guild(std::vector<std::uint32_t> members, std::vector<std::uint32_t> vices = {}) {
    GuildProto g;
    g.set_id(3);
    g.set_name("Old");
    g.mutable_members()->Assign(members.begin(), members.end());
    g.mutable_viceowner()->Assign(vices.begin(), vices.end());
    return g;
}

// The body of the pushes that carry one text, such as the activity, the name or the new owner.
std::string Text(const std::string& message) {
    Message::CommonMsg m;
    m.set_message(message);
    return m.SerializeAsString();
}

// The body of the pushes that carry a list of ids as text; for a kick, the message holds the
// reason.
std::string List(std::vector<std::string> params, const std::string& message = "") {
    Message::CommonMsgWithParamList m;
    m.set_message(message);
    for (auto& p : params)
        m.add_param(p);
    return m.SerializeAsString();
}

std::vector<std::uint32_t> Ids(const google::protobuf::RepeatedField<std::uint32_t>& ids) {
    return {ids.begin(), ids.end()};
}

class GuildStateTest : public ::testing::Test {
protected:
    // Must stay above the state, which is constructed on it and calls it.
    RecordingSink sink;
    GuildState state{kSelf, sink};
};

TEST_F(GuildStateTest, AWholeRecordReconcilesMembersAndMergesContributions) {
    // The held guild has more than the record will bring: members 1 and 3, a notice, a raid and a
    // contribution of member 1. Each shows a different rule for what is missing from the record.
    GuildProto held = Guild({1, 2, 3, 4}, {2, 3});
    held.set_recruitnotice("kept");
    held.mutable_raid()->set_bosshp(50);
    MapEntries::Set(held.mutable_contribution(), 1u, 10);
    MapEntries::Set(held.mutable_contribution(), 2u, 20);
    state.SetCurrent(held);

    GuildProto record = Guild({5, 4, 2}, {4, 2});
    record.set_name("New");
    // This and the next field are set in the record only to show that applying it leaves the held
    // values alone.
    record.set_recruitnotice("ignored");
    record.set_current(99);
    MapEntries::Set(record.mutable_contribution(), 2u, 25);
    MapEntries::Set(record.mutable_contribution(), 5u, 5);
    state.ApplyRecord(record);

    // Refers to the guild inside the state, so it is not to be used after DropCurrent below.
    const GuildProto& g = *state.Current();
    // From 1, 2, 3, 4 the ids 1 and 3 leave, since the record does not name them; 2 and 4 stay in
    // place and 5 goes to the end, whatever order the record has.
    EXPECT_EQ(Ids(g.members()), (std::vector<std::uint32_t>{2, 4, 5}));  // kept ids keep places
    EXPECT_EQ(Ids(g.viceowner()), (std::vector<std::uint32_t>{2, 4}));
    // Only the id that was not held before is asked for.
    EXPECT_EQ(sink.requested, std::vector<std::uint32_t>{5});
    EXPECT_EQ(g.name(), "New");
    EXPECT_EQ(g.recruitnotice(), "kept");
    EXPECT_EQ(g.current(), 0u);
    EXPECT_FALSE(g.has_raid());  // a record without a fight ends it
    // The expected guild is a copy with just its contributions rewritten, so these are what the
    // comparison checks: 1 keeps its 10 although the record lacks it, 2 is replaced by 25 rather
    // than summed to 45, and 5 is added.
    EXPECT_EQ(SchemaCodec::ToJson(g), SchemaCodec::ToJson([&] {
                  GuildProto want = g;
                  want.clear_contribution();
                  MapEntries::Set(want.mutable_contribution(), 1u, 10);
                  MapEntries::Set(want.mutable_contribution(), 2u, 25);
                  MapEntries::Set(want.mutable_contribution(), 5u, 5);
                  return want;
              }()));

    // Push 21 builds the current guild when there is none.
    state.DropCurrent();
    EXPECT_TRUE(state.ApplyPush(GuildState::UpdateGuildInfo, record.SerializeAsString()));
    EXPECT_EQ(state.Current()->name(), "New");
}

TEST_F(GuildStateTest, FieldPushesChangeTheirFieldsAndNothingWhenTheyDoNotRead) {
    state.SetCurrent(Guild({1, kSelf, 8}, {8}));
    // The text holds the activity and then the activity left, split by a comma.
    EXPECT_TRUE(state.ApplyPush(GuildState::GuildActive, Text("120,30")));
    EXPECT_EQ(state.Current()->active(), 120u);
    EXPECT_EQ(state.Current()->leftactive(), 30u);
    // Exactly two unsigned numbers are accepted: a missing or extra part, a letter, a space or a
    // sign rejects the whole text, and the values read before stay.
    for (const char* bad : {"120", "120,x", " 120,30", "-1,30", "120,30,", ""})
        EXPECT_FALSE(state.ApplyPush(GuildState::GuildActive, Text(bad))) << bad;
    EXPECT_FALSE(state.ApplyPush(GuildState::GuildActive, "\xff\xff"));  // no message
    EXPECT_EQ(state.Current()->active(), 120u);

    EXPECT_TRUE(state.ApplyPush(GuildState::GuildName, Text("Renamed")));
    EXPECT_EQ(state.Own().name(), "Renamed");
    // The pushed list replaces the vice owners and is not added to them: 8 is gone afterwards.
    EXPECT_TRUE(state.ApplyPush(GuildState::GiveVice, List({"1", "7"})));
    EXPECT_EQ(Ids(state.Current()->viceowner()), (std::vector<std::uint32_t>{1, 7}));
    // One unreadable id refuses the whole list, so the 1 before it does not count either.
    EXPECT_FALSE(state.ApplyPush(GuildState::GiveVice, List({"1", "two"})));
    EXPECT_TRUE(state.ApplyPush(GuildState::TransferGuild, Text("8")));
    EXPECT_EQ(state.Current()->owner(), 8u);
    // The first entry is the guild's id and the last the temporary owner: 4 is not the held guild
    // 3, so nothing is applied.
    EXPECT_FALSE(
        state.ApplyPush(GuildState::GuildTempOwner, List({"4", "1", "8"})));  // other guild
    EXPECT_TRUE(state.ApplyPush(GuildState::GuildTempOwner, List({"3", "1", "8"})));
    EXPECT_EQ(state.Current()->tempowner(), 8u);

    // Promotion: contributions merged; ID 1 promotes and empties them.
    GuildRaidChestProto promote;
    MapEntries::Set(promote.mutable_rewards(), 1u, std::int64_t{300});
    EXPECT_TRUE(state.ApplyPush(GuildState::SyncGuildPromote, promote.SerializeAsString()));
    EXPECT_EQ(state.Current()->contribution(0).value(), 300);
    // The same message again with only the id changed: without it the rewards are merged into the
    // contributions, with 1 the guild is promoted and its contributions end up empty.
    promote.set_id(1);
    EXPECT_TRUE(state.ApplyPush(GuildState::SyncGuildPromote, promote.SerializeAsString()));
    EXPECT_EQ(state.Current()->content(), 30u);
    EXPECT_TRUE(state.Current()->ispromoted());
    EXPECT_EQ(state.Current()->contribution_size(), 0);

    // Kicks: others leave the lists; the player's own id drops the guild.
    EXPECT_TRUE(state.ApplyPush(GuildState::GuildKickOut, List({"1"}, "2")));
    EXPECT_EQ(Ids(state.Current()->members()), (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(Ids(state.Current()->viceowner()), std::vector<std::uint32_t>{7});
    // The player's id is second in the list and still found. The guild is dropped, the reason 2 is
    // kept in the own state for the notice, and the sink hears of it once.
    EXPECT_TRUE(state.ApplyPush(GuildState::GuildKickOut, List({"8", "7"}, "2")));
    EXPECT_FALSE(state.Current().has_value());
    EXPECT_EQ(state.Own().kickmsg(), 2u);
    EXPECT_EQ(sink.removed, std::vector<std::uint32_t>{2});
}

TEST_F(GuildStateTest, ApplicationsLiveOneHourAtTheReplyAndInTheSweep) {
    constexpr std::int64_t now = 1'000'000;
    GuildDataProto reply;
    reply.set_applycount(2);
    google::protobuf::Timestamp old, fresh;
    // The limit itself counts as expired: an application lives only while its age is below
    // kApplicationSeconds.
    old.set_seconds(now - GuildState::kApplicationSeconds);  // exactly one hour: expired
    fresh.set_seconds(now - 10);
    MapEntries::Set(reply.mutable_requesttimes(), 11u, old);
    MapEntries::Set(reply.mutable_requesttimes(), 12u, fresh);
    MapEntries::Set(reply.mutable_isapplying(), 13u, -1);
    GuildDataProto held;
    MapEntries::Set(held.mutable_isapplying(), 99u, 1);  // not mentioned: stays
    MapEntries::Set(held.mutable_isapplying(), 12u, 1);  // held state is not reset to pending
    // Loaded before the reply arrives, because the reply is merged into this state: what it does
    // not mention has to survive.
    state.LoadOwn(held);
    state.ApplyJoinReply(reply, now);
    const GuildDataProto& own = state.Own();
    EXPECT_EQ(own.applycount(), 2u);
    EXPECT_FALSE(MapEntries::Contains(own.requesttimes(), 11u));
    // An expired application leaves both maps, the times and the states, so none is left without
    // its partner.
    EXPECT_FALSE(MapEntries::Contains(own.isapplying(), 11u));
    EXPECT_EQ(MapEntries::Find(own.isapplying(), 12u)->value(), 1);
    EXPECT_EQ(MapEntries::Find(own.isapplying(), 13u)->value(), -1);
    EXPECT_TRUE(MapEntries::Contains(own.isapplying(), 99u));

    // Accept and decline answer only held applications.
    Message::CommonMsg decline;
    decline.set_message("55");
    // No application to guild 55 is held, so the push is refused and must not create an entry for
    // it.
    EXPECT_FALSE(state.ApplyPush(GuildState::GuildDecline, decline.SerializeAsString()));
    EXPECT_FALSE(MapEntries::Contains(state.Own().isapplying(), 55u));

    // The application was made at now - 10, so at this moment its age is one second short of the
    // limit; one second later, in the next sweep, it reaches the limit and goes.
    state.Sweep(now + GuildState::kApplicationSeconds - 11);
    EXPECT_TRUE(MapEntries::Contains(state.Own().requesttimes(), 12u));
    state.Sweep(now + GuildState::kApplicationSeconds - 10);
    EXPECT_FALSE(MapEntries::Contains(state.Own().requesttimes(), 12u));
    EXPECT_FALSE(MapEntries::Contains(state.Own().isapplying(), 12u));

    Message::CommonMsgWithParam accept;
    // The message names the guild by id and the param by name. Guild 13 is held with -1, which is
    // enough for the acceptance to count and set it to 1.
    accept.set_message("13");
    accept.set_param("Guild13");
    EXPECT_TRUE(state.ApplyPush(GuildState::GuildAccept, accept.SerializeAsString()));
    EXPECT_EQ(state.Own().id(), 13u);
    EXPECT_EQ(MapEntries::Find(state.Own().isapplying(), 13u)->value(), 1);
}

// A successful push with the given hit points; each test adds the one field it is about.
Message::GuildRaidMsg Push(float hp) {
    Message::GuildRaidMsg push;
    push.set_success(true);
    push.set_bosshp(hp);
    return push;
}

TEST_F(GuildStateTest, RenamingAndTheKickNotice) {
    EXPECT_TRUE(state.ApplyModifyInfo("name", "Solo"));  // no current guild: the own state only
    EXPECT_EQ(state.Own().name(), "Solo");
    // The notice lives in the current guild only, so without one there is nowhere to put it.
    EXPECT_FALSE(state.ApplyModifyInfo("notice", "x"));
    state.SetCurrent(GuildProto());
    EXPECT_TRUE(state.ApplyModifyInfo("notice", "<b>hi</b>"));  // kept as sent
    EXPECT_EQ(state.Current()->notice(), "<b>hi</b>");
    // Refused although there is a guild now: this type is not among those applied, and the recruit
    // notice stays empty.
    EXPECT_FALSE(state.ApplyModifyInfo("recruit", "join us"));
    EXPECT_EQ(state.Current()->recruitnotice(), "");
    // Reasons 0 and 1 stay silent; the notice is shown from 2 on.
    for (auto [kick, shown] : {std::pair{0u, false}, {1u, false}, {2u, true}, {3u, true}})
        EXPECT_EQ(GuildState::ShowsKickNotice(kick), shown) << kick;
    GuildDataProto own;
    own.set_kickmsg(2);
    state.LoadOwn(own);
    // Sets the reason back to 0, one of the values that show no notice.
    state.KickNoticeConfirmed();
    EXPECT_EQ(state.Own().kickmsg(), 0u);
}

TEST_F(GuildStateTest, TheBossFightFollowsItsPushes) {
    Message::GuildRaidMsg join;
    // A reply without the success flag gives no fight at all.
    EXPECT_FALSE(GuildRaidFight::FromJoin(join).has_value());
    join.set_success(true);
    join.set_bossid(2);
    join.set_bosshp(300);
    join.add_members()->set_id(kSelf);
    join.add_members()->set_id(8);
    auto fight = GuildRaidFight::FromJoin(join);
    ASSERT_TRUE(fight.has_value());
    GuildProto guild = Guild({kSelf, 8});
    // The held guild needs a raid of its own, so that the pushes have something to write their hit
    // points into.
    guild.mutable_raid()->set_bosshp(300);
    state.SetCurrent(guild);

    auto damage = Push(300);
    damage.set_damage(500);
    // 300 - 500 would be -200. Damage alone never ends the fight: the hit points stop at 1 and the
    // outcome is Continues.
    EXPECT_EQ(fight->Apply(damage, &state), GuildRaidFight::Outcome::Continues);
    EXPECT_FLOAT_EQ(fight->BossHP, 1.0f);
    EXPECT_FLOAT_EQ(state.Current()->raid().bosshp(), 300.0f);  // the pushed value

    auto quit = Push(1);
    quit.set_quiteduser(42);  // not in the fight
    // Applied without the guild state, so the held raid keeps its 300 for the check further down.
    fight->Apply(quit);
    EXPECT_EQ(fight->Players.size(), 2u);
    quit.set_quiteduser(8);
    fight->Apply(quit);
    EXPECT_EQ(fight->Players.size(), 1u);

    auto reset = Push(0);
    reset.set_success(false);
    reset.mutable_joineduser()->set_id(9);
    // A push without success is a reset, and nothing else in it is taken: the joined player 9 is
    // not added and the hit points of 0 are not copied.
    EXPECT_EQ(fight->Apply(reset), GuildRaidFight::Outcome::Reset);
    EXPECT_FALSE(fight->Players.contains(9));
    EXPECT_FLOAT_EQ(fight->BossHP, 1.0f);

    // A push with only a joined player carries no hit points: the boss stays alive.
    Message::GuildRaidMsg joined;
    joined.set_success(true);
    joined.mutable_joineduser()->set_id(9);
    EXPECT_EQ(fight->Apply(joined, &state), GuildRaidFight::Outcome::Continues);
    EXPECT_TRUE(fight->Players.contains(9));
    EXPECT_FLOAT_EQ(fight->BossHP, 1.0f);
    EXPECT_FLOAT_EQ(state.Current()->raid().bosshp(), 300.0f);  // the guild's raid left alone

    // The kill: hit points 0 with the name of the last hit.
    Message::GuildRaidMsg kill;
    kill.set_success(true);
    kill.set_lasthitplayername("Ann");
    // Like the join push before it, this one sets no hit points, and they read as 0. The name of
    // the last hit is what makes that 0 a kill and lets it through to the guild's raid.
    EXPECT_EQ(fight->Apply(kill, &state), GuildRaidFight::Outcome::Killed);
    EXPECT_FLOAT_EQ(state.Current()->raid().bosshp(), 0.0f);
}

TEST_F(GuildStateTest, MissionSlotsAndTheMissionPush) {
    Message::GuildMissionMsg msg;
    msg.set_guildmissionsupporter1(1001);
    msg.add_supporters()->set_id(1001);
    // Without success nothing reaches the sink, and the slots keep their starting 9s.
    EXPECT_FALSE(GuildMissionRules::Apply(msg, sink));
    EXPECT_EQ(sink.slots, (std::array<std::uint32_t, 3>{9, 9, 9}));
    msg.set_success(true);
    EXPECT_TRUE(GuildMissionRules::Apply(msg, sink));
    // All three slots are written at once: those the message leaves unset become 0.
    EXPECT_EQ(sink.slots, (std::array<std::uint32_t, 3>{1001, 0, 0}));
    EXPECT_EQ(sink.supporters, std::vector<std::uint32_t>{1001});

    std::optional<GuildMissionProto> mission;
    GuildMissionProto pushed;
    pushed.set_missionid(2);
    for (auto [player, progress] : {std::pair{8u, 10.5f}, {kSelf, 20.0f}}) {
        auto* m = pushed.add_members();
        m->set_playerid(player);
        m->set_progress(progress);
    }
    EXPECT_TRUE(GuildMissionRules::ApplyMissionPush(pushed.SerializeAsString(), mission));
    // 10.5 + 20 = 30.5, the sum over all members' entries.
    EXPECT_FLOAT_EQ(GuildMissionRules::TotalProgress(*mission), 30.5f);
    EXPECT_EQ(GuildMissionRules::OwnEntry(*mission, kSelf)->progress(), 20.0f);
    // A body that does not parse keeps the mission already held.
    EXPECT_FALSE(GuildMissionRules::ApplyMissionPush("\x0a\xff", mission));
    EXPECT_TRUE(mission.has_value());
    // An empty body does parse, and it means that there is no mission: the held one is cleared.
    EXPECT_TRUE(GuildMissionRules::ApplyMissionPush("", mission));
    EXPECT_FALSE(mission.has_value());

    // The member list by progress, equal ones in the record's order.
    pushed.add_members()->set_playerid(5);
    // Index 2 is the entry just added. It ties with player 8 at 10.5 and comes later in the
    // record, so it has to come later in the result too.
    pushed.mutable_members(2)->set_progress(10.5f);
    const auto order = GuildMissionRules::MembersByProgress(pushed);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->playerid(), kSelf);
    EXPECT_EQ(order[1]->playerid(), 8u);
    EXPECT_EQ(order[2]->playerid(), 5u);
}

TEST_F(GuildStateTest, TheFightShowsAtMostThreeOthers) {
    Message::GuildRaidMsg join;
    join.set_success(true);
    join.set_bosshp(100.0f);
    for (std::uint32_t id : {kSelf, 1u, 2u, 3u, 4u})
        join.add_members()->set_id(id);
    // With the own id given, that entry is skipped before the three are counted; player 4 is in
    // the fight but finds no place.
    auto fight = GuildRaidFight::FromJoin(join, kSelf);
    ASSERT_TRUE(fight.has_value());
    EXPECT_EQ(fight->Shown, (std::vector<std::uint32_t>{1, 2, 3}));  // own entry left out
    Message::GuildRaidMsg push;
    push.set_success(true);
    push.set_bosshp(100.0f);
    push.set_quiteduser(2);
    fight->Apply(push);
    // The free place is not filled from those already waiting: player 4 stays hidden.
    EXPECT_EQ(fight->Shown, (std::vector<std::uint32_t>{1, 3}));
    // The message is used again, so the player who left is taken out of it before a newcomer is
    // set.
    push.set_quiteduser(0);
    push.mutable_joineduser()->set_id(9);
    fight->Apply(push);
    // The newcomer takes the free place at the end, ahead of player 4, who joined earlier.
    EXPECT_EQ(fight->Shown, (std::vector<std::uint32_t>{1, 3, 9}));
    push.mutable_joineduser()->set_id(10);
    fight->Apply(push);
    EXPECT_EQ(fight->Shown.size(), 3u);  // three shown: the newcomer only joins the list
    EXPECT_TRUE(fight->Players.contains(10));
}

TEST(GuildRecordWire, PackedListsAndTheJsonNames) {
    GuildProto g = Guild({1, 2});
    g.add_viceowner(2);
    const std::string wire = g.SerializeAsString();
    // A packed list is the tag, the length in bytes and then the values. Tag 34 is field 4 times 8
    // plus wire type 2, followed by two bytes for the members 1 and 2.
    EXPECT_NE(wire.find("\x22\x02\x01\x02"), std::string::npos);  // Members: tag 34, packed
    EXPECT_NE(wire.find("\xaa\x01\x01\x02"), std::string::npos);  // ViceOwner: tag 170
    GuildProto unpacked;
    // The same field written one value at a time, each with its own tag; protobuf readers must
    // accept both forms.
    ASSERT_TRUE(unpacked.ParseFromString(std::string("\x20\x05\x20\x06", 4)));
    EXPECT_EQ(Ids(unpacked.members()), (std::vector<std::uint32_t>{5, 6}));
    g.set_currentbossid(4);
    const std::string json = SchemaCodec::ToJson(g);
    // The JSON has to keep the schema's own spelling, with the capitals of CurrentBossID and ID,
    // not protobuf's usual lower camel case.
    EXPECT_NE(json.find("\"CurrentBossID\":4"), std::string::npos) << json;
    EXPECT_NE(json.find("\"ID\":3"), std::string::npos) << json;
}

}  // namespace
}  // namespace Orvex::Data
