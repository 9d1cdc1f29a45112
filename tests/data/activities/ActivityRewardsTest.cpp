// The reward rules of the activities: treasure draws, point and consume tiers, the seven-day launch
// measures, and the online, growth, invite, festival and first-charge rewards.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "data/activities/ActivityConsumeTable.h"
#include "data/activities/ActivityPointTable.h"
#include "data/activities/FestivalRewardTable.h"
#include "data/activities/GameStartActivityTable.h"
#include "data/activities/OfferRewardTables.h"
#include "data/activities/SignInRewardTables.h"
#include "data/activities/TreasureTable.h"
#include "data/core/ConfigsExtensionsTestSupport.h"
#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupporterArtifactView.h"
#include "data/gear/SupporterView.h"
#include "data/idle/IdleTestSupport.h"
#include "platform/base/FormatException.h"
#include "support/FakeCharacter.h"
#include "support/TableRows.h"

namespace Orvex::Config {
namespace {

using CoreTest::ErrorOf;
using IdleTest::ScriptedRandom;
using Ids = std::vector<std::uint32_t>;

// Loads small JSON tables and checks the rewards, measures and texts computed from them, mostly at
// the exact edges of a rule. Each test writes its rows inline, loads them through the shared table
// helper and questions the table it gets back; where a rule depends on a player, the test sets
// fields of the fake character and passes it in. Random draws are scripted, so a weight or chance
// can be tried right at its border. The launch measures and the first-charge rewards also resolve
// ids against gear or item rows, so those tests load these tables first.
class ActivityRewardsTest : public ::testing::Test {
protected:
    TestSupport::TableRows tables;
    TestSupport::FakeCharacter character;
};

// The two gain lists number the systems differently: id 2 is Tower among the boxes but Draw among
// the keys. An id therefore has to be read together with its list, and reordering or sharing the
// ids would change what the drops below prove.
TEST_F(ActivityRewardsTest, TreasureDrawsByWeightAndDropsBoxBeforeKey) {
    const auto table = tables.Load<ActivityTreasureTable>(R"({"Contents":{
      "1":{"Rewards":[{"Item":1,"Prob":10},{"Item":2,"Prob":30},{"Item":3,"Prob":60}],
           "TreasureGain":[{"Id":2,"Prob":0},{"Id":2,"Prob":100},{"Id":5,"Prob":0},{"Id":9,"Prob":0}],
           "KeyGain":[{"Id":1,"Prob":100},{"Id":2,"Prob":50}],
           "StartRealTime":"2026-03-01","StartTime":"1","EndTime":"3"},
      "2":{"Rewards":[{"Item":7,"Prob":0},{"Item":8,"Prob":0}]}}})");
    const auto& row = table->Config();
    // The sum of the row's weights, 10 + 30 + 60, which is worked out when the table is loaded.
    EXPECT_EQ(table->Prepared(row).TotalProb, 100);
    // A draw belongs to the first reward whose running weight sum is greater than it. The sums are
    // 10, 40 and 100, so 9 still gives item 1, 10 gives item 2, 39 stays with item 2 and 40 moves
    // on to item 3.
    for (const auto& [draw, item] : std::vector<std::pair<int, std::uint32_t>>{
             {0, 1}, {9, 1}, {10, 2}, {39, 2}, {40, 3}, {99, 3}}) {
        ScriptedRandom random({draw});
        EXPECT_EQ(table->RandomReward(row, random).item(), item) << draw;
    }
    // The real date wins over the start text; the end has no real date and reads its own text.
    EXPECT_EQ(table->Prepared(row).StartDateTime, platform::DateTime(2026, 3, 1));
    EXPECT_EQ(table->Prepared(row).StartTimeSpan, platform::TimeSpan::Zero());
    EXPECT_EQ(table->Prepared(row).EndTimeSpan, platform::TimeSpan::FromDays(3));

    // Row 2 is not prepared: weight sum 0, so the first row.
    const auto& second = table->Contents().At(2u);
    ScriptedRandom zero({0});
    EXPECT_EQ(table->RandomReward(second, zero).item(), 7u);
    // The scripted source records the bound of each draw. One draw with bound 0 is still made for
    // a weightless row, so the fallback to the first reward comes after the draw and does not
    // replace it.
    EXPECT_EQ(zero.bounds, (std::vector<std::int32_t>{0}));

    // Compares the number of draws used with the number scripted, so a case fails if a roll is
    // added or skipped, even when the dropped item happens to be right.
    const auto drop = [&](SystemUnlockType system, std::vector<std::int32_t> draws) {
        ScriptedRandom random(draws);
        const std::uint32_t got = table->DropReward(row, system, random);
        EXPECT_EQ(random.bounds.size(), draws.size());
        return got;
    };
    EXPECT_EQ(drop(SystemUnlockType::Tower, {99}), 300000u);  // the later of two rows
    // Box ids 9 and key id 1 both stand for Default: box chance 0, key chance 100.
    EXPECT_EQ(drop(SystemUnlockType::Default, {0, 99}), 300001u);
    EXPECT_EQ(drop(SystemUnlockType::Search, {0}), 0u);      // box 0, no key row
    // A chance hits when the draw is below it, so with 50 the draw 49 wins and 50 loses.
    EXPECT_EQ(drop(SystemUnlockType::Draw, {49}), 300001u);  // key only
    EXPECT_EQ(drop(SystemUnlockType::Draw, {50}), 0u);
    EXPECT_EQ(drop(SystemUnlockType::Duel, {}), 0u);  // in neither list: nothing drawn
}

TEST_F(ActivityRewardsTest, PointTasksByIdKindAndMetRule) {
    // The entries leave out some fields on purpose. Ids 12 and 22 share the same MissionParam, so
    // the difference in how they are met comes from their kind and not from the number.
    const auto table = tables.Load<ActivityPointTable>(R"({"Contents":{"1":{
      "StartTime":" 3 ","EndTime":"+10",
      "Gain":[{"Id":1,"MissionParam":2},{"Id":12,"MissionParam":10,"Type":1},
              {"Id":22,"MissionParam":10},{"Id":8},{"Id":104,"Type":1}]}}})");
    // Day counts may have spaces around them or a leading plus sign, as in these two texts.
    EXPECT_EQ(table->StartDayTime(), 3);
    EXPECT_EQ(table->EndDayTime(), 10);
    // The daily list takes the entries with Type 1, which is separate from the kind asked for
    // below: 12 and 104 are both daily, yet one is Duel and the other Melt.
    EXPECT_EQ(table->DailyActivity(), (Ids{12, 104}));
    EXPECT_EQ(table->GetPointTaskByType(ActivityPointType::Duel), (Ids{12}));
    EXPECT_EQ(table->GetPointTaskByType(ActivityPointType::Tower), (Ids{22}));
    // Id 104 lands in the same kind as the one-digit ids 1 and 8, so a long id does not mean a
    // kind of its own.
    EXPECT_EQ(table->GetPointTaskByType(ActivityPointType::Melt), (Ids{1, 8, 104}));
    EXPECT_TRUE(table->GetPointTaskByType(ActivityPointType::Gem).empty());
    EXPECT_EQ(ErrorOf([&] { table->GetPointTask(999); }), "没有id为999的积分活动配置");

    const auto& duel = table->GetPointTask(12);
    const auto& tower = table->GetPointTask(22);
    // The two kinds compare in opposite directions with the same parameter of 10. Duel is met from
    // 1 up to and including 10, and 0 does not count although it is smaller; Tower is met from 10
    // upward.
    for (const auto& [progress, duelMet, towerMet] : std::vector<std::tuple<int, bool, bool>>{
             {0, false, false}, {1, true, false}, {10, true, true}, {11, false, true}}) {
        EXPECT_EQ(table->IsMet(duel, progress), duelMet) << progress;
        EXPECT_EQ(table->IsMet(tower, progress), towerMet) << progress;
    }

    // Day counts that are not whole numbers fail the table.
    for (const char* start : {"", "3.5", "three"}) {
        EXPECT_THROW(
            tables.Load<ActivityPointTable>(std::string(R"({"Contents":{"1":{"StartTime":")") +
                                            start + R"(","EndTime":"1"}}})"),
            platform::FormatException)
            << start;
    }
    // Two entries with the same id fail the whole load here, unlike the repeated box id of the
    // treasure row, where the later entry wins.
    EXPECT_ANY_THROW(tables.Load<ActivityPointTable>(
        R"({"Contents":{"1":{"StartTime":"1","EndTime":"2","Gain":[{"Id":3},{"Id":3}]}}})"));

    const auto consume = tables.Load<ActivityConsumeTable>(R"({"Contents":{"1":{
      "StartTime":"2026-03-01","EndTime":"2026-03-08","Rewards":[{"Consume":500}]}}})");
    const auto& tier = consume->Config().rewards(0);
    // Reaching the tier exactly is enough: 500 claims it, 499 does not.
    EXPECT_TRUE(ActivityConsumeTable::CanClaim(tier, 500));
    EXPECT_FALSE(ActivityConsumeTable::CanClaim(tier, 499));
    // The start date belongs to the window and the end date does not, so on 8 March it is already
    // closed.
    EXPECT_TRUE(ActivityConsumeTable::IsOpen(consume->Config(), platform::DateTime(2026, 3, 1)));
    EXPECT_FALSE(ActivityConsumeTable::IsOpen(consume->Config(), platform::DateTime(2026, 3, 8)));
    // These texts are durations, and IsOpen is given no opening time to count them from. The row
    // stays closed even though 0 to 9999 days would look wide open.
    ActivityConsumeConfig offsets;
    offsets.set_starttime("0");
    offsets.set_endtime("9999");
    EXPECT_FALSE(ActivityConsumeTable::IsOpen(offsets, platform::DateTime(2026, 3, 1)));
}

TEST_F(ActivityRewardsTest, LaunchListsMeasureTheCharacter) {
    tables.Load<GemTable>(
        R"({"Contents":{"400101":{"Level":1,"Type":1},"400103":{"Level":3,"Type":1}}})");
    tables.Load<SupportTable>(
        R"({"Contents":{"21":{"Quality":5},"22":{"Quality":4},"23":{"Quality":3}}})");
    tables.Load<SupportArtifactTable>(R"({"Contents":{"3001":{"Rank":5,"EquipRank":300},
                                                      "3002":{"Rank":4,"EquipRank":100}}})");
    const auto table = tables.Load<GameStartActivityTable>(R"({"Contents":{
      "3":{"DailyTarget":[{"TargetNum":100,"TargetReward":[{"Item":100001,"Num":"5"}]},
                          {"TargetNum":200,"TargetReward":[{"Item":100003,"Num":"1"},{"Item":100001,"Num":"7"}]},
                          {"TargetNum":300}],
           "PlayerNum":"当前{0}"},
      "4":{"DailyTarget":[{"TargetNum":1}]},
      "5":{"DailyTarget":[{"TargetNum":100},{"TargetNum":50},{"TargetNum":10}]},
      "8":{"DailyTarget":[{"TargetNum":1}],"PlayerNum":"{0}"}}})");

    // One gem of level 3 and one of level 1 measure 10 together. The slots between them are left
    // untouched and add nothing.
    character.gems[0] = 400103;
    character.gems[5] = 400101;
    EXPECT_EQ(table->GetCurrentProgress(table->GetConfig(3), character), 10);
    // Without a formatter the number is put into the {0} of PlayerNum as plain digits; with one,
    // the returned text goes there.
    EXPECT_EQ(table->GetPlayerDescription(table->GetConfig(3), character, nullptr), "当前10");
    EXPECT_EQ(
        table->GetPlayerDescription(table->GetConfig(3), character,
                                    [](std::int32_t v) { return "<" + std::to_string(v) + ">"; }),
        "当前<10>");
    // A list type outside the enumeration measures 0.
    EXPECT_EQ(table->GetCurrentProgress(table->GetConfig(8), character), 0);
    EXPECT_EQ(table->GetPlayerDescription(table->GetConfig(8), character, nullptr), "0");
    // The only difference from the call above is a progress of 0, which this variant turns into an
    // empty text instead of "0".
    EXPECT_EQ(table->GetPlayerDescriptionWithEmpty(table->GetConfig(8), character, nullptr), "");
    EXPECT_EQ(ErrorOf([&] { table->GetConfig(6); }), "没有第6天的开服活动配置");

    const auto supporter = [](std::uint32_t id, std::uint32_t skill) {
        auto proto = std::make_shared<Data::SupporterProto>();
        proto->set_id(id);
        proto->set_skilllevel(skill);
        return std::make_unique<Data::SupporterView>(proto);
    };
    // All three have skill level 4, so the quality found through the support table makes the
    // difference: qualities 5, 4 and 3 work out at 10, 3 and 1 points a level, giving 40, 12 and
    // 4.
    EXPECT_EQ(GameStartActivityTable::CalculateSupporterPoint(supporter(21, 4).get()), 40);
    EXPECT_EQ(GameStartActivityTable::CalculateSupporterPoint(supporter(22, 4).get()), 12);
    EXPECT_EQ(GameStartActivityTable::CalculateSupporterPoint(supporter(23, 4).get()), 4);

    const auto artifact = [](std::uint32_t eid, std::uint32_t level) {
        auto proto = std::make_shared<Data::SupporterArtifactProto>();
        proto->set_eid(eid);
        proto->set_level(level);
        return std::make_shared<Data::SupporterArtifactView>(proto);
    };
    // Null artifact slots and the zero ids in the team stand for empty places. They have to be
    // passed over without being looked up, which leaves 31 from the two worn artifacts.
    character.supporters[21].artifacts = {artifact(3001, 2), nullptr, artifact(3002, 3), nullptr};
    character.team = {21, 0, 0};
    EXPECT_EQ(table->GetCurrentProgress(table->GetConfig(4), character), 22 + 9);

    const auto& gems = table->GetConfig(3);
    // Targets count as completed when they are reached or passed: 250 covers 100 and 200, while
    // exactly 300 covers the third too.
    EXPECT_EQ(table->GetCompletedCount(gems, 250), 2);
    EXPECT_EQ(table->GetCompletedCount(gems, 300), 3);
    const auto rewards = table->GetRewards(gems, 250);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards.begin()->first, 100001u);
    // Amounts of the same item are summed over the completed targets: 5 from the first and 7 from
    // the second give 12. The second target's other item makes up the second entry.
    EXPECT_EQ(rewards.begin()->second, 12);
    const auto& duel = table->GetConfig(RankListType::Duel);
    // This list is reached by its type and runs the other way, as a smaller progress is better.
    // Against 100, 50 and 10, a progress of 30 meets the first two and 10 meets all three.
    EXPECT_EQ(table->GetCompletedCount(duel, 30), 2);
    EXPECT_EQ(table->GetCompletedCount(duel, 10), 3);

    // A row without any targets is refused at load.
    EXPECT_ANY_THROW(tables.Load<GameStartActivityTable>(R"({"Contents":{"1":{}}})"));
}

TEST_F(ActivityRewardsTest, OnlineLoginAndOfferRewards) {
    const auto online = tables.Load<OnlineRewardTable>(R"({"Contents":{"1":{"Online":[
      {"Time":0,"Rewards":[{"Item":100001,"Num":"100"},{"Item":100001,"Num":"5"}]},
      {"Time":5},{"Time":15}]}}})");
    // The second argument is the index of the entry to hand out next, so 2 gives the third one and
    // 3 finds nothing left. A negative index is treated as 0.
    EXPECT_EQ(online->HaveNextReward(1, -1), &online->GetConfigByCurrentDay(1).online(0));
    EXPECT_EQ(online->HaveNextReward(1, 2)->time(), 15);
    EXPECT_EQ(online->HaveNextReward(1, 3), nullptr);
    // A day without a row gives null here, while GetConfigByCurrentDay raises an error for it.
    EXPECT_EQ(online->HaveNextReward(2, 0), nullptr);
    // Repeated items stay separate and in order, unlike the launch rewards, which add them up.
    EXPECT_EQ(online->GetRewards(*online->HaveNextReward(1, 0)),
              (OnlineRewardTable::Rewards{{100001, 100}, {100001, 5}}));
    EXPECT_EQ(ErrorOf([&] { online->GetConfigByCurrentDay(-1); }), "第-1天没有在线奖励了");

    const auto login = tables.Load<LoginRewardTable>(R"({"Contents":{"1":{"Item":100001}}})");
    EXPECT_EQ(ErrorOf([&] { login->GetRewardByDay(2); }), "第2天没有登陆奖励");
    const auto daily =
        tables.Load<DailyLoginTable>(R"({"Contents":{"1":{"Reward":[{"Item":7}]}}})");
    EXPECT_EQ(daily->GetItemRewardsOfDay(1).size(), 1);
    EXPECT_EQ(ErrorOf([&] { daily->GetItemRewardsOfDay(-3); }), "没有第-3天的登陆奖励");

    // Growth: progress 0 asks for key 2; reached below the level, or at it with the rank.
    const auto growth = tables.Load<GrowthRewardTable>(R"({"Contents":{
      "1":{"Reward":{"Item":100003,"Num":"980"}},
      "2":{"Level":3,"Rank":5,"Reward":{"Item":100003,"Num":"100"}},
      "3":{"Level":5,"Rank":1,"Reward":{"Item":100003,"Num":"200"}}}})");
    // Row 1 holds the price of the growth offer and is no tier, which is why the tiers start at
    // key 2.
    EXPECT_EQ(growth->BuyCost().num(), 980);
    const ItemInfo* reward = nullptr;
    character.promotion = 3;
    character.rank = 4;
    EXPECT_FALSE(growth->CanGetReward(0, character, reward));
    // The reward is filled in even when it cannot be claimed yet, so the return value alone tells
    // whether it may be given.
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->num(), 100);
    character.rank = 5;
    EXPECT_TRUE(growth->CanGetReward(0, character, reward));
    // One level above the required 3, the rank no longer matters: rank 1 passes although the row
    // asks for 5.
    character.promotion = 4;
    character.rank = 1;
    EXPECT_TRUE(growth->CanGetReward(0, character, reward));
    EXPECT_FALSE(growth->CanGetReward(1, character, reward));
    // Progress 2 asks for key 4, which does not exist. The pointer is reset to null, so the reward
    // of an earlier call does not linger in it.
    EXPECT_FALSE(growth->CanGetReward(2, character, reward));
    EXPECT_EQ(reward, nullptr);

    const auto invite = tables.Load<InviteRewardTable>(R"({"Contents":{"5":{},"1":{},"10":{}}})");
    // The number is a position counted from 1 in the written order, and the requirement is the key
    // of that row: 1 gives 5 and 3 gives 10. Sorted keys would give 1 first. Position 0 is read as
    // 1.
    EXPECT_EQ(invite->GetInviteRequirement(1), 5);
    EXPECT_EQ(invite->GetInviteRequirement(0), 5);
    EXPECT_EQ(invite->GetInviteRequirement(3), 10);
    EXPECT_EQ(ErrorOf([&] { invite->GetInviteRequirement(4); }), "没有第4条好友邀请奖励配置");

    const auto festival = tables.Load<FestivalRewardTable>(R"({"Contents":{
      "2":{"Festival":[{"Detail":"登录{0}天","Param":2}]},
      "1":{"Festival":[{"Detail":"消耗{0}钻石{1}","Param":50}]}}})");
    const auto& dayOne = festival->GetActivities(1);
    ASSERT_EQ(dayOne.size(), 2u);
    // The rows keep their written order, so the one with key 2 comes first.
    EXPECT_EQ(dayOne[0]->festival(0).param(), 2);
    EXPECT_EQ(festival->GetActivities(2).size(), 1u);
    EXPECT_EQ(ErrorOf([&] { festival->GetActivities(3); }), "第3日没有七日狂欢配置");
    EXPECT_EQ(festival->GetDescription(dayOne[0]->festival(0)), "登录2天");
    // Only {0} is replaced by Param; a further placeholder stays in the text as it is.
    EXPECT_EQ(festival->GetDescription(dayOne[1]->festival(0)), "消耗50钻石{1}");
}

TEST_F(ActivityRewardsTest, FirstChargeRewardKeepsItemEntriesAndItsSupporter) {
    tables.Load<ItemTable>(R"({"Contents":{"100001":{},"100003":{}}})");
    tables.Load<SupportTable>(R"({"Contents":{"21":{"Quality":5}}})");
    // The ids decide what each entry is: 21 is known to the support table, 100003 and 100001 to
    // the item table, and 999 to neither, so it is left out of the item rewards without failing
    // the load.
    const auto charge = tables.Load<ChargeRewardTable>(R"({"Contents":{
      "1":{"Item":21},"2":{"Item":100003,"Num":"50"},"3":{"Item":999},"4":{"Item":100001}}})");
    std::vector<std::uint32_t> items;
    for (const ItemInfo* info : charge->GetItemRewards())
        items.push_back(info->item());
    EXPECT_EQ(items, (Ids{100003, 100001}));
    EXPECT_EQ(charge->SupporterRewardId(), 21u);
    EXPECT_EQ(charge->SupporterReward().quality(), 5);
    // A table with nothing but a plain item fails to load, as SupporterReward would have no
    // supporter to return.
    EXPECT_ANY_THROW(tables.Load<ChargeRewardTable>(R"({"Contents":{"2":{"Item":100003}}})"));
}

}  // namespace
}  // namespace Orvex::Config
