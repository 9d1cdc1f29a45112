// The guild pushes that act on the current guild and the membership, and what the guild and guild
// boss replies write, without a server.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../data/core/ConfigsExtensionsTestSupport.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/core/ConfigsExtensions.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildTargets.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/PushTable.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"
#include "ui/widgets/RaidBox.h"

namespace Orvex::Guild::test {
namespace {

using Data::GameManager;
using Data::GuildInfo;
using Data::SchemaCodec;
using Data::UserData;

// Sends guild pushes and guild replies at the client state and reads back what they leave there.
// Pushes travel as serialized messages through Net::PushTable, while replies go straight into the
// static GuildReplies functions. Both write to process-wide state: the current guild, the
// suggested guilds, the applicants and the player's UserData with its membership. SetUp therefore
// rebuilds that state and TearDown empties it, so a test starts with no guild held. A test that
// needs one calls HoldGuild, which must come before the pushes meant to act on it.
constexpr std::uint32_t kSelf = 77;
// The one item id that HoldGuild puts in the chest. The tests use 999 as an id outside it.
constexpr std::uint32_t kChestItem = 500;

// The guild targets with the requests dropped instead of sent.
class QuietGuildTargets final : public GuildTargets {
public:
    void RequestGuildMembers(const std::vector<std::uint32_t>&) override {}
    void GuildHeartBeat() override {}
    void KickoutGuildMsgConfirm(std::function<void()>) override {}
};

// Keeps each reported leave as "id/name", for example "9/Oak", and ignores the third argument. The
// order of the entries is the order of the calls.
class LeaveRecordingTargets final : public Data::StateTargets {
public:
    void LogLeaveGuild(const std::string& guildId, const std::string& name,
                       const std::string&) override {
        left.push_back(guildId + "/" + name);
    }
    void PopFloatingBar(const std::string&) override {}
    std::vector<std::string> left;
};

class GuildRecordsTest : public ::testing::Test {
protected:
    // The engine is reset before anything is registered on it. The clock stands at noon UTC on 10
    // March 2026. The player's id is 77, so a push that names "77" is about the player. UserData
    // receives the same membership object the fixture keeps, so a test can read through
    // `membership` what a handler wrote through UserData.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
        Data::RegisterPlayerPushes();
        targets = std::make_shared<QuietGuildTargets>();
        Data::StateTargets::InstallGuild(targets);
        Data::StateTargets::Install(leaves);
        UserData::Instance().ID()->SetValue(kSelf);
        membership = std::make_shared<Data::GuildData>();
        UserData::Instance().GuildData()->SetValue(membership);
    }
    // GuildPromoted is a static hook that the promotion test fills through GuildTargets::Install;
    // setting it to null keeps it from answering in a later test. Both target slots are emptied
    // too, so the fixture's targets do not stay installed.
    void TearDown() override {
        UI::RaidBox::GuildPromoted = nullptr;
        GameManager::Clear();
        GuildReplies::SuggestedGuilds().Clear();
        Data::StateTargets::InstallGuild(nullptr);
        Data::StateTargets::Install(nullptr);
        UserData::Instance().Clear();
    }

    // A held guild with members 1, 2, 3 (all detailed) and one chest item.
    std::shared_ptr<GuildInfo> HoldGuild() {
        // The chest's item ids are fixed at construction. kChestItem then has an entry in
        // LocalChestRewards, which the raid test writes to without any chest reply before it.
        auto guild = std::make_shared<GuildInfo>(std::vector<std::uint32_t>{kChestItem});
        // The details go in before Update brings the member list, so no listed member is without
        // one when the list arrives.
        for (std::uint32_t id : {1u, 2u, 3u})
            guild->LocalMemberMsgCache()[id] = std::make_shared<Message::GuildMemberMsg>();
        // Member 2 is also the vice owner, so a kick of 2 has to show in two lists.
        guild->Update(Record(R"({"ID":9,"Name":"Oak","Members":[1,2,3],"ViceOwner":[2]})"));
        // From here on pushes and replies find this guild. The returned pointer also keeps the
        // object alive after a test sets the current guild to null.
        GuildReplies::SetCurrent(guild);
        return guild;
    }
    static Data::GuildProto Record(const std::string& json) {
        return SchemaCodec::ParseJson<Data::GuildProto>(json);
    }
    // Copies the ids into a plain vector, so that they can be compared with a literal list, order
    // included.
    static std::vector<std::uint32_t> Ids(const Data::Collection<std::uint32_t>& ids) {
        return {ids->begin(), ids->end()};
    }
    // Parses the JSON into Msg, serializes it and dispatches the bytes, so the handler does its
    // own parsing as it would for a real push. Msg has to be the type that the handler of cmd
    // parses; nothing here checks the pair.
    template <class Msg>
    static void Push(std::uint8_t cmd, const std::string& json) {
        const std::string bytes = SchemaCodec::ParseJson<Msg>(json).SerializeAsString();
        const std::vector<std::uint8_t> body(bytes.begin(), bytes.end());
        Net::PushTable::Dispatch(cmd, &body);
    }
    // The param is text whose meaning depends on the reply: a JSON record for a search, a quoted
    // JSON time for a leave, a bare number for a report.
    static Message::CommonMsgWithParam Param(bool success, const std::string& param) {
        Message::CommonMsgWithParam reply;
        reply.set_success(success);
        reply.set_param(param);
        return reply;
    }

    Data::ModelTest::PersistentFolder folder{"guild_records"};  // the kick push saves LocalData
    std::shared_ptr<QuietGuildTargets> targets;
    // Created with the fixture, before SetUp installs it, and kept here so that a test can read
    // `left` after the push.
    std::shared_ptr<LeaveRecordingTargets> leaves = std::make_shared<LeaveRecordingTargets>();
    std::shared_ptr<Data::GuildData> membership;
};

TEST_F(GuildRecordsTest, PromotionNoticeMergesContributionsAndOnSuccessEmptiesThem) {
    // The guild area's install: a god word's guild-boss source asks whether the held guild is
    // promoted (the recording targets stay behind the pushes).
    GuildTargets::Install();
    Data::StateTargets::InstallGuild(targets);
    ASSERT_TRUE(UI::RaidBox::GuildPromoted);
    EXPECT_FALSE(UI::RaidBox::GuildPromoted()) << "no guild held";
    const auto guild = HoldGuild();
    // With ID 0 the push only merges: contributor 1 holds 200 and the guild is not promoted.
    Push<Data::GuildRaidChestProto>(193, R"({"ID":0,"Rewards":{"1":200,"2":50}})");
    // Find gives a pointer to the stored value, so the entry is asserted before the next line
    // dereferences it.
    ASSERT_TRUE(guild->Contribution()->Find(1));
    EXPECT_EQ((*guild->Contribution()->Find(1))->Value(), 200);
    EXPECT_FALSE(guild->IsPromoted()->Value());

    // A nonzero ID marks success. The guild's Content becomes 30, the guild counts as promoted,
    // and the contributions are emptied, including the 400 that came with this same push.
    Push<Data::GuildRaidChestProto>(193, R"({"ID":1,"Rewards":{"3":400}})");
    EXPECT_EQ(guild->Content()->Value(), 30u);
    EXPECT_TRUE(guild->IsPromoted()->Value());
    EXPECT_EQ(guild->Contribution()->Count(), 0);
    EXPECT_TRUE(UI::RaidBox::GuildPromoted());
}

TEST_F(GuildRecordsTest, GuildPushesWithoutAHeldGuildChangeNothingWhileTheOwnOnesStillApply) {
    // An open application to guild 5 with the value 0, which the 195 push below turns into -1.
    membership->IsApplying()->Add(5, Data::MakeReactive<std::int32_t>(0));
    Push<Message::CommonMsgWithParamList>(191, R"({"Param":["4"]})");
    Push<Message::CommonMsg>(192, R"({"Message":"4"})");
    Push<Data::GuildRaidChestProto>(193, R"({"ID":1})");
    Push<Message::GuildRaidChestApplyMsg>(196, R"({"Items":[{"ID":500,"Count":3}]})");
    Push<Message::GuildRaidChestApplyMsg>(197, R"({"Applys":[{"ID":4,"ItemID":500}]})");
    Push<Message::GuildRaidChestApplyMsg>(198, R"({"Applys":[{"ID":4,"ItemID":500}]})");
    Push<Message::CommonMsgWithParamList>(199, R"({"Param":["9","4","4"]})");
    // The seven pushes above neither fail nor create a guild when none is held.
    EXPECT_EQ(GuildReplies::Current(), nullptr);

    // 194 and 195 carry their number as text in Message and write to the player's data and the
    // membership, so they need no held guild.
    Push<Message::CommonMsg>(194, R"({"Message":"2"})");
    EXPECT_EQ(UserData::Instance().GuildBossFightChance()->Value(), 2);
    Push<Message::CommonMsg>(195, R"({"Message":"5"})");
    EXPECT_EQ((*membership->IsApplying()->Find(5))->Value(), -1);

    // With a guild: the vice owners follow the list (an empty one empties them), and a 199 of
    // another guild is left.
    const auto guild = HoldGuild();
    // The list is replaced, not merged: HoldGuild started with vice owner 2, and a push without
    // Param leaves none.
    Push<Message::CommonMsgWithParamList>(191, R"({})");
    EXPECT_TRUE(Ids(guild->ViceOwner()).empty());
    // The params are guild id, owner and temporary owner, in that order. "8" does not match the
    // held guild 9, so nothing is written.
    Push<Message::CommonMsgWithParamList>(199, R"({"Param":["8","4","4"]})");
    EXPECT_EQ(guild->TempOwner()->Value(), 0u);
    // "9" matches, so "4" becomes the owner and "5" the temporary owner, although neither is among
    // the members 1, 2 and 3.
    Push<Message::CommonMsgWithParamList>(199, R"({"Param":["9","4","5"]})");
    EXPECT_EQ(guild->Owner()->Value(), 4u);
    EXPECT_EQ(guild->TempOwner()->Value(), 5u);
}

TEST_F(GuildRecordsTest, KickNamingThePlayerClearsTheMembershipAndReportsItsGuildEvenWithNoneHeld) {
    membership->ID()->SetValue(9);
    membership->Name()->SetValue(std::string("Oak"));
    // Param lists the kicked ids, and 77 is the player. Message "2" ends up in KickMsg.
    Push<Message::CommonMsgWithParamList>(32, R"({"Param":["77"],"Message":"2"})");
    EXPECT_EQ(membership->ID()->Value(), 0u);
    EXPECT_EQ(membership->KickMsg()->Value(), 2u);
    // The leave report still carries "9/Oak" although the membership id is 0 by now, so the id and
    // name have to be read before the membership is cleared.
    EXPECT_EQ(leaves->left, (std::vector<std::string>{"9/Oak"}));

    // Another member's kick only updates the lists.
    const auto guild = HoldGuild();
    // The player's own kick above set the id to 0. It is put back to 9 so that the check below can
    // show that another member's kick leaves it alone.
    membership->ID()->SetValue(9);
    Push<Message::CommonMsgWithParamList>(32, R"({"Param":["2"],"Message":"2"})");
    EXPECT_EQ(Ids(guild->Members()), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_TRUE(Ids(guild->ViceOwner()).empty());
    EXPECT_EQ(membership->ID()->Value(), 9u);
}

TEST_F(GuildRecordsTest, MemberAndListRepliesOntoTheHeldGuildAndTheJoinList) {
    const auto guild = HoldGuild();
    Message::GuildMsg empty;
    EXPECT_FALSE(GuildReplies::ApplyMembers(&empty));
    EXPECT_EQ(guild->LocalMemberMsgCache().size(), 3u) << "an empty reply keeps the cache";

    // A search of a listed guild moves it to the end.
    for (std::uint32_t id : {21u, 22u})
        GuildReplies::SuggestedGuilds().Add(
            std::make_shared<Data::GuildProto>(Record(R"({"ID":)" + std::to_string(id) + "}")));
    // The list [21, 22] becomes [22, 21]: the old entry for 21 goes and the found record is
    // appended, so the count stays 2 and the new entry has the name Elm.
    const auto found = GuildReplies::ApplySearch(21, Param(true, R"({"ID":21,"Name":"Elm"})"));
    ASSERT_TRUE(found);
    ASSERT_EQ(GuildReplies::SuggestedGuilds().Count(), 2);
    EXPECT_EQ(GuildReplies::SuggestedGuilds()[0]->id(), 22u);
    EXPECT_EQ(GuildReplies::SuggestedGuilds()[1]->name(), "Elm");

    // Member details after the guild went are dropped.
    GuildReplies::SetCurrent(nullptr);
    // Member 8 arrives when no guild is current. The local pointer still holds the old guild,
    // whose cache must stay at three entries.
    Message::GuildMsg late;
    late.add_members()->set_id(8);
    GuildReplies::ApplySomeMembers(late);
    EXPECT_EQ(guild->LocalMemberMsgCache().size(), 3u);
}

TEST_F(GuildRecordsTest, RenameChargesAThousandAndRenamesBothANoticeChargesNothing) {
    const auto guild = HoldGuild();
    UserData::Instance().Diamond()->SetValue(1500);
    Message::CommonMsg ok;
    ok.set_success(true);
    // The first argument chooses the field. The text is stored as it came, colour codes included,
    // and the 1500 diamonds stay.
    GuildReplies::ApplyModify("notice", "[ff0000]hi[-]", ok);
    EXPECT_EQ(guild->Notice()->Value(), "[ff0000]hi[-]");
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 1500);
    GuildReplies::ApplyModify("name", "Ash", ok);
    EXPECT_EQ(guild->Name()->Value(), "Ash");
    // The guild's name is kept in two places, the guild and the membership, and a rename must
    // reach both. The charge takes 1500 down to 500.
    EXPECT_EQ(membership->Name()->Value(), std::optional<std::string>("Ash"));
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 500);
}

TEST_F(GuildRecordsTest, AcceptAndDeclineMoveApplicants) {
    const auto guild = HoldGuild();
    // A reference to the shared applicant list, so its count shows directly what the replies do.
    auto& applicants = GameManager::GuildApplicants();
    for (std::uint32_t id : {11u, 12u, 13u}) {
        auto member = std::make_shared<Message::GuildMemberMsg>();
        member->set_id(id);
        applicants.Add(member);
    }
    // Success is left unset, which reads as false. Applicant 11 still leaves the list, taking it
    // from 3 to 2, but does not become a member.
    Message::CommonMsgWithParamList refused;
    refused.add_param("11");
    GuildReplies::ApplyAccept(refused);
    EXPECT_EQ(applicants.Count(), 2);
    EXPECT_FALSE(guild->Members()->Contains(11));

    Message::CommonMsgWithParamList accepted;
    accepted.set_success(true);
    accepted.add_param("12");
    // On success applicant 12 moves over: out of the applicants, into the member ids and into the
    // detail cache. The list drops from 2 to 1.
    GuildReplies::ApplyAccept(accepted);
    EXPECT_TRUE(guild->Members()->Contains(12));
    EXPECT_TRUE(guild->LocalMemberMsgCache().contains(12));
    EXPECT_EQ(applicants.Count(), 1);

    Message::CommonMsg declined;
    declined.set_success(true);
    // With the flag set the whole list is emptied. The id 999 belongs to no applicant, and 13 goes
    // all the same.
    GuildReplies::ApplyDecline(999, true, declined);
    EXPECT_EQ(applicants.Count(), 0);
}

TEST_F(GuildRecordsTest, LeaveClearsTheGuildAndSetsTheNextApplicationTime) {
    HoldGuild();
    membership->ID()->SetValue(9);
    // The param is a JSON string, so the quotes belong to it. The time is one day after the fixed
    // clock.
    GuildReplies::ApplyLeave(Param(true, "\"2026-03-11T12:00:00Z\""));
    EXPECT_EQ(GuildReplies::Current(), nullptr);
    EXPECT_EQ(membership->ID()->Value(), 0u);
    EXPECT_EQ(membership->NextRequestTime(),
              platform::DateTime(2026, 3, 11, 12, 0, 0, platform::DateTimeKind::Utc));
}

TEST_F(GuildRecordsTest, ParamsThatAreNoRecordWriteNothing) {
    // The replies in this test all report success, so the param alone is what stops the write. The
    // first is not JSON at all; the second is JSON with text where the id needs a number.
    EXPECT_FALSE(GuildReplies::ApplyGuildInfo(Param(true, "not json")));
    EXPECT_FALSE(GuildReplies::ApplyCreate(Param(true, R"({"ID":"x"})")));
    EXPECT_EQ(GuildReplies::Current(), nullptr);
    UserData::Instance().Diamond()->SetValue(300);
    GuildReplies::ApplyContribution(Param(true, "lots"));
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 300);
    GuildReplies::ApplyJoin(Param(true, "[1,2]"));
    EXPECT_EQ(membership->ApplyCount()->Value(), 0u);
}

TEST_F(GuildRecordsTest, RaidRefreshReplacesOnlyTheFightOrBecomesTheGuild) {
    // With no guild held, the record in the raid reply becomes the current guild as a whole.
    GuildReplies::ApplyGuildRaid(Param(true, R"({"ID":9,"Name":"Oak","Raid":{"ID":1}})"));
    ASSERT_TRUE(GuildReplies::Current());
    EXPECT_EQ(GuildReplies::Current()->Name()->Value(), "Oak");

    const auto guild = HoldGuild();
    (*guild->LocalChestRewards()->Find(kChestItem))->SetValue(4);
    // The reply has the held guild's id but another name and member list. Just its Raid is taken
    // over; the name, the members and the chest count of 4 stay as they were.
    GuildReplies::ApplyGuildRaid(
        Param(true, R"({"ID":9,"Name":"Other","Members":[5],"Raid":{"ID":3,"BossHP":9}})"));
    ASSERT_TRUE(guild->Raid()->Value());
    EXPECT_EQ(guild->Raid()->Value()->id(), 3u);
    EXPECT_EQ(guild->Name()->Value(), "Oak");
    EXPECT_EQ(Ids(guild->Members()), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ((*guild->LocalChestRewards()->Find(kChestItem))->Value(), 4);
}

TEST_F(GuildRecordsTest, ReportSetsTheAttemptsAndAddsTheGuildCoinsARefusalNeither) {
    auto* rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
    ASSERT_TRUE(rest);
    // The activity-point window lies long past, so no point refresh goes out.
    CoreTest::FakePlayer player;
    CoreTest::FakeActivityPoints points;
    // The configuration is given the addresses of two locals, so both must be set back to null
    // before the test returns.
    Config::ConfigsExtensions::SetPlayer(&player);
    Config::ConfigsExtensions::SetActivityPoints(&points);
    const auto coin = Config::ConfigsExtensions::GuildCoin_ID;
    // The check is on the difference: a refusal adds nothing, a success adds 180.
    const auto before = UserData::Instance().GetItemCount(coin);
    GuildReplies::ApplyReport(Param(false, "9"));
    EXPECT_EQ(UserData::Instance().GetItemCount(coin), before);
    GuildReplies::ApplyReport(Param(true, "3"));
    EXPECT_EQ(UserData::Instance().GuildBossFightChance()->Value(), 3);
    EXPECT_EQ(UserData::Instance().GetItemCount(coin), before + 180);
    Config::ConfigsExtensions::SetPlayer(nullptr);
    Config::ConfigsExtensions::SetActivityPoints(nullptr);
}

TEST_F(GuildRecordsTest, ChestRepliesSkipUnknownItemsAndWithdrawTheHeldApplication) {
    const auto guild = HoldGuild();
    // Item 999 is not in the chest and is skipped, while 500 gets the count 6. One of the two
    // applications is from the player, id 77, and that one sets RewardApplyData to item 500.
    Message::GuildRaidChestApplyMsg chest = SchemaCodec::ParseJson<Message::GuildRaidChestApplyMsg>(
        R"({"Success":true,"Items":[{"ID":999,"Count":1},{"ID":500,"Count":6}],
            "Applys":[{"ID":4,"ItemID":500},{"ID":77,"ItemID":500}]})");
    GuildReplies::ApplyChestRewards(chest);
    EXPECT_FALSE(guild->LocalChestRewards()->ContainsKey(999));
    EXPECT_EQ((*guild->LocalChestRewards()->Find(kChestItem))->Value(), 6);
    EXPECT_EQ(guild->RewardApplyData()->ItemID()->Value(), kChestItem);

    // Another player's application leaves the own one.
    GuildReplies::ApplyRewardApply(1, Param(true, R"({"ID":4,"ItemID":500})"));
    EXPECT_EQ(guild->RewardApplyData()->ItemID()->Value(), kChestItem);

    // A withdrawal takes the player off the held item, whatever item the request named.
    GuildReplies::ApplyRewardApply(0, Param(true, ""));
    const auto* applications = guild->ApplicationsOf(kChestItem);
    ASSERT_TRUE(applications);
    EXPECT_FALSE(applications->ContainsKey(kSelf));
    EXPECT_TRUE(applications->ContainsKey(4));
    EXPECT_EQ(guild->RewardApplyData()->ItemID()->Value(), 0u);

    // 197 and 198 naming an item outside the chest are skipped.
    Push<Message::GuildRaidChestApplyMsg>(197, R"({"Applys":[{"ID":5,"ItemID":999}]})");
    Push<Message::GuildRaidChestApplyMsg>(198, R"({"Items":[{"ID":999,"Count":2}]})");
    EXPECT_FALSE(guild->LocalChestApplyCache()->ContainsKey(999));
    EXPECT_FALSE(guild->LocalChestRewards()->ContainsKey(999));
}

}  // namespace
}  // namespace Orvex::Guild::test
