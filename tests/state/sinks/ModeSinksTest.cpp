// The play modes' replies applied through their rules into the player store: duel, raid and boss
// attempts and counters, the trial code and boss-fight progress, treasure-map gains and results,
// and the weekly treasure-map reward.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "SinkFixture.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsActivityPoints.h"
#include "data/core/ConfigsExtensionsTaskTables.h"
#include "data/gear/IArtifactStateSink.h"
#include "data/gear/IBlessStateSink.h"
#include "data/gear/IEquipStateSink.h"
#include "data/gear/ITavernStateSink.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/DuelReplyRules.h"
#include "data/modes/GroupRoomRules.h"
#include "data/modes/IBossRaidStateSink.h"
#include "data/modes/IDuelStateSink.h"
#include "data/modes/IGroupRoomStateSink.h"
#include "data/modes/IPlayMethodStateSink.h"
#include "data/modes/IResourceRaidStateSink.h"
#include "data/modes/ISearchMapStateSink.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "data/modes/RaidReplyRules.h"
#include "data/modes/SearchMapBoard.h"
#include "data/modes/SearchMapRules.h"
#include "data/modes/SearchWeekTaskRules.h"
#include "data/progression/ProgressionReplies.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/TaskReplies.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Data::SinkTest {
namespace {

// Hero-growth task 1 follows the duel system; no point activity is running.
class DuelTaskTables final : public Config::ConfigsExtensionsTaskTables {
public:
    std::optional<std::uint32_t> GetNextGuide(std::uint32_t) const override { return {}; }
    // Id 1 is the one task this table knows; another id gets nullopt, so a test must give its
    // hero-task line task id 1 to have it followed.
    std::optional<HeroGrowthTaskEntry> GetHeroGrowthTaskEntry(std::uint32_t id) const override {
        if (id != 1)
            return std::nullopt;
        return HeroGrowthTaskEntry{5, 3};
    }
    // The kind is the duel system whatever id is asked for, so the lookup above is what limits the
    // table to a single task.
    HeroTaskKind GetHeroTaskConfig(std::uint32_t) const override {
        return {static_cast<std::int64_t>(Config::SystemUnlockType::Duel), 0};
    }
};
// Both day times are 0 and no type has a point task, so a gained item can't move point progress
// while these tests count other things.
class NoPointActivity final : public Config::ConfigsExtensionsActivityPoints {
public:
    std::int32_t StartDayTime() const override { return 0; }
    std::int32_t EndDayTime() const override { return 0; }
    std::vector<std::uint32_t> GetPointTaskByType(std::int32_t) const override { return {}; }
    PointTask GetPointTask(std::uint32_t) const override { return {}; }
};

// The fixture installs process-wide config tables that point into the fixture object itself, and
// seeds the daily tasks whose counts the tests read back. Each test gets a fresh fixture object,
// so the tables are set again each time.
class ModeSinksTest : public SinkFixture {
protected:
    void SetUp() override {
        SinkFixture::SetUp();
        UserDataConfigsPlayer::Install();
        // The config layer is handed the address of a member, so that member has to stay alive
        // until TearDown withdraws it.
        Config::ConfigsExtensions::SetTaskTables(&taskTables);
        Config::ConfigsExtensions::SetActivityPoints(&points);
        // A daily task's id is the numeric value of its type, which is the same match that Daily
        // uses. A type left out of this list has no record, so Daily reports -1 for it.
        for (TaskData::Type type : {TaskData::Type::Duel, TaskData::Type::SearchHp,
                                    TaskData::Type::BlessChest, TaskData::Type::Assit}) {
            auto task = std::make_shared<TaskData>();
            task->SetID(static_cast<std::uint32_t>(type));
            UserData::Instance().DailyTasks()->Add(task);
        }
    }
    // The config pointers are withdrawn before the base fixture is torn down and before the
    // members they point to are destroyed. Without this a later test could read through a dangling
    // pointer.
    void TearDown() override {
        Config::ConfigsExtensions::SetPlayer(nullptr);
        Config::ConfigsExtensions::SetTaskTables(nullptr);
        Config::ConfigsExtensions::SetActivityPoints(nullptr);
        SinkFixture::TearDown();
    }
    // Reads the progress of the daily task of this type. The result -1 means the task isn't in the
    // list, which keeps a missing seed apart from a task that has made no steps and reads 0.
    static std::int32_t Daily(TaskData::Type type) {
        for (const auto& t : *UserData::Instance().DailyTasks()) {
            if (t->ID() == static_cast<std::uint32_t>(type))
                return t->Value()->Value();
        }
        return -1;
    }
    DuelTaskTables taskTables;
    NoPointActivity points;
};

// The replies are applied in sequence to one player and checked once at the end, so each expected
// value is the outcome of the whole sequence and reordering the steps would change it.
TEST_F(ModeSinksTest, DuelRepliesMoveAttemptsTheDuelStateAndTheCounters) {
    using Op = DuelReplyRules::Operation;
    UserData& user = UserData::Instance();
    auto line = std::make_shared<HeroTaskData>();
    // This id names the line itself, while the task id set next is the key into DuelTaskTables.
    // Both happen to be 1 here.
    line->SetId(1);
    line->TaskId()->SetValue(1);
    user.HeroTasks()->Add(line);  // an unfinished duel task: a finished duel asks for its progress
    // The steps run from top to bottom. The last one carries a message and no success flag, so it
    // stands for a refusal, and its PVPChance of 0 is there to show that a refused reply isn't
    // written.
    const struct {
        Op op;
        const char* reply;
    } steps[] = {
        {Op::CheckPVPChance,
         R"({"Success":true,"PVPChance":5,"PVPInfo":{"ArenaRefreshTimes":2,"CurrentOpponent":70,
             "ChanceBuyTimes":1,"BestRank":40}})"},
        {Op::StartDuel, R"({"Success":true,"PVPChance":4,"Items":[{"ID":106001,"Count":"3"}]})"},
        {Op::BuyDuelChance, R"({"Success":true,"PVPChance":5,"PVPInfo":{"ChanceBuyTimes":2}})"},
        {Op::FinishDuel,
         R"({"Success":true,"CurrentRanking":12,"DuelWinCount":3,"TotalDuelWinCount":9,
             "PVPInfo":{"ArenaRefreshTimes":2,"ChanceBuyTimes":2,"SuccessiveWin":1,"BestRank":12}})"},
        {Op::StartDuel, R"({"Message":"no attempts","PVPChance":0})"},
    };
    // A finished duel has its own entry point with an extra flag, so it can't go through Apply
    // like the other operations.
    for (const auto& s : steps) {
        const auto reply = SchemaCodec::ParseJson<Message::PVPMsg>(s.reply);
        if (s.op == Op::FinishDuel)
            DuelReplyRules::FinishDuel(reply, true, StoreSinks::Duel());
        else
            DuelReplyRules::Apply(s.op, reply, StoreSinks::Duel());
    }
    // Attempts go 5, 4, 5 over the check, the start and the purchase. The finish reply names no
    // attempts and the refusal's 0 is dropped, so 5 remains.
    EXPECT_EQ(user.PVPChance()->Value(), 5);
    ASSERT_TRUE(user.PVPInfo());
    EXPECT_EQ(user.PVPInfo()->ArenaRefreshTimes()->Value(), 2);
    // The check reply gives 1 and the purchase raises it to 2, which the finish reply repeats.
    EXPECT_EQ(user.PVPInfo()->ChanceBuyTimes()->Value(), 2u);
    EXPECT_EQ(user.PVPInfo()->SuccessiveWin()->Value(), 1u);
    // The best rank arrives inside PVPInfo and improves from 40 to 12, while the current ranking
    // is a separate field of the finish reply. They agree here because the new rank is also the
    // best one.
    EXPECT_EQ(user.GetBestPvpRank(), 12);
    EXPECT_EQ(user.PVPRanking(), 12);
    EXPECT_EQ(user.GetDuelWinCount(), 3);
    EXPECT_EQ(user.TotalDuelWinCount()->Value(), 9);
    // The player held none of this item, so the total of 3 from the first start is the count; the
    // refused start brings no items.
    EXPECT_EQ(user.GetItemCount(106001), 3);
    EXPECT_EQ(Daily(TaskData::Type::Duel), 1);  // the refused start took no step
    // One refresh for five replies: the finished duel asked for the task's progress, and the other
    // steps did not.
    EXPECT_EQ(sinkTargets->heroTaskRefreshes, 1);
}

// The sections share one player and build on each other: the group room starts from the raid count
// and the item that the win reply left behind. Moving a section means recomputing the numbers of
// those after it.
TEST_F(ModeSinksTest, RaidBossAndPlayMethodCounters) {
    UserData& user = UserData::Instance();
    RaidReplyRules::ApplyWinJson(
        R"({"Success":true,"RaidChance":2,"RaidAssistantChance":1,"RaidCount":7,
            "Items":[{"ID":106004,"Count":"1"}]})",
        1001, true, StoreSinks::Raid());
    // The win reply carries totals, so the values are taken over as sent: 2 chances, 1 assistant
    // chance and 7 raids.
    EXPECT_EQ(user.RaidChance()->Value(), 2);
    EXPECT_EQ(user.RaidAssistantChance()->Value(), 1);
    EXPECT_EQ(user.GetRaidCount(), 7);
    EXPECT_EQ(user.GetItemCount(106004), 1);
    EXPECT_EQ(Daily(TaskData::Type::Assit), 1);
    // A passed group room of the player's own, without chances left: the ticket is spent.
    user.ID()->SetValue(1);
    // The win reply left 2 chances. Setting them to 0 sends the pass down the path that pays with
    // item 106004, of which the player now holds exactly one.
    user.RaidChance()->SetValue(0);
    // The same text serves twice: parsed alone for the check, then joined into the status message
    // as its Info, so both describe the same room. Its owner id matches the player id set above.
    const char* room = R"({"ID":8,"OwnerID":1,"MaxPlayer":3,"Players":{"1":{"ID":1}}})";
    GroupRoomRules rules(StoreSinks::GroupRoom());
    const auto info = SchemaCodec::ParseJson<Message::GroupRoomInfo>(room);
    // The check comes first and on the same rules object, so the room is already known when the
    // passed status arrives.
    rules.ApplyCheck(&info);
    const auto passed = SchemaCodec::ParseJson<Message::GroupRoomStatusChangeMsg>(
        std::string(R"({"Status":"Passed","Info":)") + room + "}");
    rules.ApplyStatusChange(&passed);
    // The status message has no raid count, so the pass is counted locally: 7 from the win reply
    // plus 1 gives 8.
    EXPECT_EQ(user.GetRaidCount(), 8);
    // The total reads 1 after a win and a pass, although the other counter reads 8: the two
    // counters don't move together.
    EXPECT_EQ(user.TotalRaidCount()->Value(), 1);
    // The chances stay at 0 and don't drop below it, because the ticket paid: its count goes from
    // 1 to 0.
    EXPECT_EQ(user.RaidChance()->Value(), 0);
    EXPECT_EQ(user.GetItemCount(106004), 0);
    // The assistant chance keeps the 1 from the win reply, yet the assist task takes a second
    // step.
    EXPECT_EQ(user.RaidAssistantChance()->Value(), 1);
    EXPECT_EQ(Daily(TaskData::Type::Assit), 2);

    using Boss = BossRaidReplyRules::Operation;
    // The parse result is dereferenced at once, so the reply text used here has to be one that
    // parses.
    BossRaidReplyRules::Apply(Boss::BuyWorldBossChance,
                              *BossRaidReplyRules::ParseWorldBoss(
                                  R"({"Success":true,"WorldBossChance":3,"WorldBossBuyDaily":1})"),
                              StoreSinks::BossRaid());
    // The reply doesn't say which boss it is about. The caller passes the id, 77, and the health
    // and defeat count are stored under it.
    BossRaidReplyRules::Apply(Boss::FinishSingleBoss,
                              *BossRaidReplyRules::ParseSingleBoss(
                                  R"({"Success":true,"SingleBossChance":1,"BossHpPercent":42.5,
                                      "DefeatedTimes":2,"Items":[{"ID":300002,"Count":"8"}]})"),
                              77, StoreSinks::BossRaid());
    EXPECT_EQ(user.WorldBossChance()->Value(), 3);
    EXPECT_EQ(user.WorldBossBuyDaily()->Value(), 1);
    EXPECT_EQ(user.SingleBossChance()->Value(), 1);
    // This call would add a missing record, so finding one proves nothing by itself. The health of
    // 42.5 and the 2 defeats are what show that the sink had filled it, and the count of 1 shows
    // that no second record appeared.
    const auto boss = user.GetOrAddSingleBoss(77);
    EXPECT_FLOAT_EQ(boss->BossHP()->Value(), 42.5f);
    EXPECT_EQ(boss->DefeatedTimes(), 2);
    EXPECT_EQ(user.SingleBosses()->Count(), 1);
    EXPECT_EQ(user.GetItemCount(300002), 8);

    // The player starts with 10 so that the total and the gain differ. The reply's 25 is the new
    // total, and the returned gain is 25 - 10 = 15.
    ModelFixture::AddItem(user, 101001, 10);
    const auto gained = RaidReplyRules::ApplyResourceRaidFinish(
        SchemaCodec::ParseJson<Message::ResourceRaidMsg>(
            R"({"Success":true,"ResourceRaidChance":2,"Items":[{"ID":101001,"Count":"25"}]})"),
        StoreSinks::ResourceRaid());
    EXPECT_EQ(user.ResourceRaidChance()->Value(), 2);
    EXPECT_EQ(user.GetItemCount(101001), 25);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0].count(), 15);

    using Play = PlayMethodReplyRules::Operation;
    // Diamonds start at 200 and the two purchases report 150 and then 100. These are totals that
    // overwrite the old value; nothing is subtracted locally.
    user.Diamond()->SetValue(200);
    const struct {
        Play op;
        const char* reply;
    } plays[] = {
        {Play::BuyTrialTimes,
         R"({"Success":true,"Diamond":"150","DiamondConsume":"50","Chance":1,"BuyDaily":1})"},
        {Play::FinishTrial, R"({"Success":true,"Progress":513})"},
        {Play::FinishBossFight, R"({"Success":true,"Progress":257})"},
        {Play::BuyChance, R"({"Success":true,"Diamond":"100","DiamondConsume":"100","Chance":4,
                              "BuyDaily":2})"},
    };
    // One parameterless route handles the four operations, and the operation alone decides which
    // counters a reply reaches.
    for (const auto& p : plays)
        EXPECT_TRUE(PlayMethodReplyRules::ApplyJson(p.op, p.reply, StoreSinks::PlayMethod()));
    EXPECT_EQ(user.Diamond()->Value(), 100);
    EXPECT_EQ(user.DiamondConsume()->Value(), 100);
    // Both purchases use the same Chance and BuyDaily fields. The trial purchase puts 1 and 1 into
    // the trial counters, and the other puts 4 and 2 into the raid counters.
    EXPECT_EQ(user.TrialChance()->Value(), 1);
    EXPECT_EQ(user.TrialBuyDaily()->Value(), 1u);
    // The trial keeps its progress code as one number, unlike the boss fight below, whose code is
    // split.
    EXPECT_EQ(user.Trial()->Value(), 513);
    EXPECT_EQ(user.RaidChance()->Value(), 4);
    EXPECT_EQ(user.RaidBuyDaily()->Value(), 2u);
    // Code 257 is split into a stage and a value by the config table. The test asks the same table
    // for both parts, so it checks where the progress is stored, not how the code is packed.
    const std::uint32_t stage = Config::BossFightConfigTable::ProgressStage(257);
    EXPECT_EQ(user.GetBossFightProgress(stage), Config::BossFightConfigTable::ProgressValue(257));
}

// Follows one board through a tile reply, an encounter result and a weekly reward. The first two
// treat chests and artifacts differently, and the last two sections start from what their own
// setup adds.
TEST_F(ModeSinksTest, TreasureMapGainsChestsArtifactsAndTheWeeklyReward) {
    UserData& user = UserData::Instance();
    // The player starts with 2, which tells a gain from a total: adding 3 gives 5, where writing a
    // total would give 3.
    ModelFixture::AddItem(user, 104001, 2);
    SearchMapBoard board;
    ActionPointCountdown countdown;
    const auto process = SchemaCodec::ParseJson<Message::SearchMapMsg>(
        R"({"Success":true,"Items":[{"ID":104001,"Count":"3"}],"Chest":{"ID":5},
            "SupporterArtifact":{"ID":8,"EID":80,"Level":1}})");
    // The time is passed in as a fixed value, so the countdown doesn't depend on when the test
    // runs.
    SearchMapRules::ApplyProcess(board, 12, process, StoreSinks::SearchMap(), countdown,
                                 platform::DateTime(2026, 3, 10, 12, 0, 0), {});
    EXPECT_EQ(user.GetItemCount(104001), 5);  // gains are added
    ASSERT_EQ(targets->rewards.size(), 1u);
    EXPECT_EQ(targets->rewards[0].title, 10184);
    // The popup lists the gain of 3, not the new total of 5.
    EXPECT_EQ(targets->rewards[0].items,
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{104001, 3}}));
    EXPECT_TRUE(user.GetBlessChest(5));  // not queued: the board's chest is shown at once
    EXPECT_EQ(Daily(TaskData::Type::SearchHp), 1);
    EXPECT_EQ(Daily(TaskData::Type::BlessChest), 1);
    // A tile's artifact goes straight to the player and nothing is held back for later, in
    // contrast to the encounter below.
    EXPECT_FALSE(user.SearchMapData()->MonsterArtifactProto());

    // An encounter's result: its chest waits in the queue, its artifact is held to be shown.
    user.InEncounter()->SetValue(true);
    const auto won = SchemaCodec::ParseJson<Message::SearchMapMsg>(
        R"({"Success":true,"Chest":{"ID":6},"SupporterArtifact":{"ID":9,"EID":90,"Level":1}})");
    // The second argument says the fight was won, while the return value reports that the reply
    // was accepted. Accepting it also ends the encounter state.
    EXPECT_TRUE(SearchMapRules::ApplyEncounterResult(board, true, won, StoreSinks::SearchMap()));
    EXPECT_FALSE(user.InEncounter()->Value());
    EXPECT_FALSE(user.GetBlessChest(6));
    ASSERT_EQ(user.ChestQueue().size(), 1u);
    ASSERT_TRUE(user.SearchMapData()->MonsterArtifactProto());
    EXPECT_EQ(user.SearchMapData()->MonsterArtifactProto()->id(), 9u);
    // Artifact 8 from the tile and artifact 9 from the encounter are both owned; holding 9 back
    // for display doesn't delay its ownership.
    EXPECT_EQ(user.SupporterArtifacts()->Count(), 2);

    // The week record is a plain message owned by the test. The rules receive it by reference and
    // mark the claimed task inside it.
    SearchMapWeekTask week;
    week.add_tasks()->set_id(3);
    // Here the reply's count is a total again: with 10 held and 16 reported, the gain returned is
    // 6.
    ModelFixture::AddItem(user, 300002, 10);
    const auto gains = SearchWeekTaskRules::ApplyReward(
        3,
        SchemaCodec::ParseJson<Message::SuperMarketGiftMsg>(
            R"({"Success":true,"Items":[{"ID":300002,"Count":"16"}]})"),
        week, StoreSinks::WeekTask());
    EXPECT_EQ(user.GetItemCount(300002), 16);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].count(), 6);
    EXPECT_TRUE(week.tasks(0).rewardget());
}

// Every store sink sets an item total through the one item sink of the reward appliers: the total
// written, a gain of the points logged once, a loss not.
TEST_F(ModeSinksTest, EverySinkSetsItemTotalsThroughTheOneItemSink) {
    // The list takes each sink as an IItemCountSink, so an entry compiles only if that sink offers
    // the item interface. A new store sink with items needs a line here to be covered.
    const std::pair<const char*, IItemCountSink*> sinks[] = {
        {"items", &StoreSinks::ItemCounts()},
        {"equip", &StoreSinks::Equip()},
        {"artifact", &StoreSinks::Artifact()},
        {"bless", &StoreSinks::Bless()},
        {"tavern", &StoreSinks::Tavern()},
        {"duel", &StoreSinks::Duel()},
        {"raid", &StoreSinks::Raid()},
        {"boss raid", &StoreSinks::BossRaid()},
        {"resource raid", &StoreSinks::ResourceRaid()},
        {"search map", &StoreSinks::SearchMap()},
        {"play method", &StoreSinks::PlayMethod()},
        {"tasks", &StoreSinks::Tasks()},
        {"progression", &StoreSinks::Progression()},
    };
    UserData& user = UserData::Instance();
    for (const auto& [name, sink] : sinks) {
        // The capture is created anew for each sink, so the line count below belongs to that sink
        // alone.
        ModelTest::LogCapture log;
        // The totals are relative because the sinks share one player: starting from 0, the first
        // sink writes 5 and then 4, and the next writes 9 and then 8.
        const std::int64_t before = user.GetItemCount(300002);
        sink->SetItemCount(300002, before + 5);
        EXPECT_EQ(user.GetItemCount(300002), before + 5) << name;
        // One less than the total just written, so this is a loss of 1 and must add no log line.
        sink->SetItemCount(300002, before + 4);
        EXPECT_EQ(user.GetItemCount(300002), before + 4) << name;
        const auto lines = log.Of(platform::LogType::Log);
        ASSERT_EQ(lines.size(), 1u) << name;
        // The logged number is the gain, not the total. From the second sink on the two differ,
        // for example a gain of 5 against a total of 9.
        EXPECT_NE(lines[0].find("获得积分: 5分"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace Orvex::Data::SinkTest
