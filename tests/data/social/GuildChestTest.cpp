// The guild raid chest on the client: the chest's items from the boss table, the stock, the
// applications by item and the grants through the replies and pushes 196 to 198.
#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "data/idle/IdleTestSupport.h"
#include "data/social/GuildBossTable.h"
#include "data/social/GuildChest.h"
#include "data/social/GuildLists.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

using Msg = Message::GuildRaidChestApplyMsg;

// An application as the replies and pushes carry it; an item id of 0 marks the member's
// withdrawal, as push 197 uses it below.
GuildChest::Apply Entry(std::uint32_t member, std::uint32_t item) {
    GuildChest::Apply a;
    a.set_id(member);
    a.set_itemid(item);
    return a;
}

std::string Push(const Msg& m) {
    return m.SerializeAsString();
}

TEST(GuildChestTest, RepliesAndPushesMoveStockApplicationsAndGrants) {
    IdleTest::TableSet tables;
    auto bosses = tables.Load<Config::GuildBossTable>(R"({"Contents":{
        "1":{"Boss":[{"Reward":[{"ItemId":7},{"ItemId":8}]},{"Reward":[{"ItemId":7}]}]},
        "2":{"Boss":[{"Reward":[{"ItemId":9}]}]},"3":{"Boss":[{"Reward":[{"ItemId":10}]}]}}})");
    // Reward items of the entries up to key 2, without repeats: 7 and 8 from the first boss, 7
    // again from the second and so skipped, 9 from key 2. Item 10 belongs to key 3 and stays out.
    EXPECT_EQ(GuildChest::ChestItems(*bosses, 2), (std::vector<std::uint32_t>{7, 8, 9}));
    // The first argument is the player's own id, so entries of member 1 are the ones that show up
    // in Own().
    GuildChest chest(1, GuildChest::ChestItems(*bosses, 2));

    Msg refused;
    refused.add_items()->set_id(7);
    refused.mutable_items(0)->set_count(5);
    // A reply without the success flag must leave the chest as it was. The zero read with at()
    // also shows that the constructor gives a chest item its place, since at() throws on a missing
    // key.
    EXPECT_FALSE(chest.ApplyRewardsReply(refused));
    EXPECT_EQ(chest.Stock().at(7), 0);

    // Copied from the refused reply, so the success flag alone decides that the 5 of item 7 now
    // count.
    Msg rewards = refused;
    rewards.set_success(true);
    rewards.add_items()->set_id(99);  // not a chest item: logged, not added
    *rewards.add_applys() = Entry(2, 7);
    *rewards.add_applys() = Entry(1, 8);
    *rewards.add_applys() = Entry(3, 99);  // ignored
    ASSERT_TRUE(chest.ApplyRewardsReply(rewards));
    EXPECT_EQ(chest.Stock().at(7), 5);
    EXPECT_FALSE(chest.Stock().contains(99));
    EXPECT_EQ(chest.Applications(7)->size(), 1u);
    EXPECT_EQ(chest.Own()->itemid(), 8u);

    // 197: a new application, a withdrawal, and a withdrawal of nobody's changes nothing.
    Msg requests;
    *requests.add_applys() = Entry(4, 7);
    *requests.add_applys() = Entry(2, 0);
    *requests.add_applys() = Entry(5, 0);
    // The entries work in order: member 4 joins member 2 on item 7, then item 0 takes member 2
    // out, and member 5 had nothing to withdraw. One application is left, that of 4.
    ASSERT_TRUE(chest.ApplyPush(GuildChest::SyncGuildRequest, Push(requests)));
    ASSERT_EQ(chest.Applications(7)->size(), 1u);
    EXPECT_EQ(chest.Applications(7)->at(0).id(), 4u);

    // 196 adds an item not yet counted; 198 grants: the application leaves, the own one clears.
    Msg reward;
    reward.add_items()->set_id(42);
    reward.mutable_items(0)->set_count(3);
    // Item 42 is not among the chest's items, yet this push may add it; the rewards reply (99) and
    // push 198 (77) may not add unknown ones.
    chest.ApplyPush(GuildChest::SyncGuildReward, Push(reward));
    EXPECT_EQ(chest.Stock().at(42), 3);
    Msg record;
    record.add_items()->set_id(8);
    record.mutable_items(0)->set_count(0);
    record.add_items()->set_id(77);
    *record.add_applys() = Entry(1, 8);
    // The grant for member 1 and item 8 removes that application and is kept in Grants().
    ASSERT_TRUE(chest.ApplyPush(GuildChest::SyncGuildRecord, Push(record)));
    EXPECT_TRUE(chest.Applications(8)->empty());
    EXPECT_EQ(chest.Grants().size(), 1u);
    // After a grant the own application still exists, with item 0; after a withdrawal it has no
    // value at all, as checked further down.
    EXPECT_EQ(chest.Own()->itemid(), 0u);
    EXPECT_FALSE(chest.Stock().contains(77));
    // A body that does not parse is reported as false.
    EXPECT_FALSE(chest.ApplyPush(GuildChest::SyncGuildRecord, "\xff"));

    // The RewardApply reply: type 1 stores the application; another type withdraws it.
    Message::CommonMsgWithParam applied;
    applied.set_success(true);
    // The reply carries the stored application as JSON text in its param.
    applied.set_param(SchemaCodec::ToJson(Entry(1, 9)));
    ASSERT_TRUE(chest.ApplyRewardApplyReply(1, applied));
    EXPECT_EQ(chest.Applications(9)->size(), 1u);
    EXPECT_EQ(chest.Own()->itemid(), 9u);
    applied.set_param("{");
    EXPECT_FALSE(chest.ApplyRewardApplyReply(1, applied));
    // The param is still the broken "{": type 1 has to read it and fails, while a withdrawal
    // succeeds without a readable application.
    ASSERT_TRUE(chest.ApplyRewardApplyReply(0, applied));
    EXPECT_TRUE(chest.Applications(9)->empty());
    EXPECT_FALSE(chest.Own().has_value());

    Msg grants;
    grants.set_success(true);
    *grants.add_applys() = Entry(6, 7);
    // The record reply replaces the list of grants: the one from push 198 is gone and only that of
    // member 6 remains.
    ASSERT_TRUE(chest.ApplyRecordReply(grants));
    ASSERT_EQ(chest.Grants().size(), 1u);
    EXPECT_EQ(chest.Grants()[0].id(), 6u);
}

}  // namespace
}  // namespace Orvex::Data

namespace Orvex::Data {
namespace {

Message::GuildMemberMsg Member(std::uint32_t id, std::uint32_t atk, std::uint32_t active = 0) {
    Message::GuildMemberMsg m;
    m.set_id(id);
    m.set_atk(atk);
    m.set_active(active);
    return m;
}

TEST(GuildListsTest, MembersApplicantsAndSuggestedGuilds) {
    GuildLists lists;
    Message::GuildMsg members;
    *members.add_members() = Member(1, 10, 5);
    *members.add_members() = Member(2, 50, 5);
    *members.add_members() = Member(3, 50, 9);
    ASSERT_TRUE(lists.ApplyMembers(members));
    EXPECT_FALSE(lists.ApplyMembers(Message::GuildMsg()));  // kept; the screen shows the hint
    ASSERT_EQ(lists.Members().size(), 3u);
    std::vector<std::uint32_t> order;
    // Member 1 has the lowest ATK (10) but comes first as the leader; 2 and 3 tie at 50, so the
    // lower id goes ahead.
    for (const auto* m : lists.ByStrength(1))
        order.push_back(m->id());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3}));  // leader, then ATK, ties by id
    order.clear();
    // The id passed in leads here too: 2 comes first although its activity is 5, then 3 with 9,
    // then 1 with 5.
    for (const auto* m : lists.ByActivity(2))
        order.push_back(m->id());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 3, 1}));
    lists.SetOwnActive(1, 40);
    EXPECT_EQ(lists.Members().at(1).active(), 40u);

    Message::GuildMsg applicants;
    *applicants.add_members() = Member(7, 1);
    *applicants.add_members() = Member(8, 1);
    lists.ApplyApplicants(applicants);
    lists.ApplyApplicants(applicants);  // repeats add nothing
    // The next page starts after the applicants already held, so a repeated page must not be
    // counted twice.
    EXPECT_EQ(lists.NextApplicantStart(), 2);
    // Accepting moves the applicant to the members and declining only drops it; both have to leave
    // the applicants for the list to end up empty.
    lists.Accepted({7});
    EXPECT_TRUE(lists.Members().contains(7));
    lists.Declined(8);
    EXPECT_TRUE(lists.Applicants().empty());

    Message::GuildMsg suggested;
    suggested.add_guilds()->set_id(4);
    suggested.add_guilds()->set_id(4);
    lists.ApplySuggested(suggested);
    GuildProto found;
    found.set_id(4);
    found.set_name("found");
    // The search result has the id of a guild already suggested, so it must not become a second
    // row; the row carries the found record's name.
    lists.ApplySearch(found);
    ASSERT_EQ(lists.Suggested().size(), 1u);
    EXPECT_EQ(lists.Suggested()[0].name(), "found");
}

}  // namespace
}  // namespace Orvex::Data
