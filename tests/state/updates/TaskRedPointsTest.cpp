// Red points of the daily tasks, hero lines and the dispatch board.
#include <gtest/gtest.h>

#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataServices.h"
#include "state/updates/RedPointCondition.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

// Supplies line ids 1 to 3, matching the rows loaded by the fixture below.
class GrowthLines final : public UserDataServices {
public:
    std::vector<std::uint32_t> HeroGrowthTaskIds() override { return {1, 2, 3}; }
};

// Prepares the tables and the red point subjects but no tasks; each test adds its own and watches
// the points.
class TaskRedPointsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UserDataServices::Install(std::make_shared<GrowthLines>());
        rows.Load<Config::DailyTaskConfigTable>(
            R"({"Contents":{"1":{"Count":3},"2":{"Count":1}}})");
        rows.Load<Config::HeroGrowthConfigTable>(R"({"Contents":{
            "1":{"Tasks":[{"StoryId":101},{"StoryId":102,"Count":3},{"StoryId":103,"Count":5}]},
            "2":{"Tasks":[{"StoryId":201,"Count":1}]},
            "3":{"Tasks":[{"StoryId":301}]}}})");
        // Comes last, so that the services and tables are in place when the subjects are made.
        UserData::Instance().InitRedPointSubjects();
    }
    static bool Lit(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }
    static std::shared_ptr<TaskData> Task(std::uint32_t id, std::int32_t value, bool taken) {
        auto task = std::make_shared<TaskData>();
        task->SetID(id);
        task->Value()->SetValue(value);
        task->Reward()->SetValue(taken);
        return task;
    }
    PersistentFolder folder{"state_tasks"};
    TestSupport::TableRows rows;
};

TEST_F(TaskRedPointsTest, DailyTaskPointFollowsProgressOnceUnlocked) {
    UserData& user = UserData::Instance();
    auto open = Task(1, 2, false);
    user.DailyTasks()->Add(open);
    // Task 2 is complete at 1 of 1 but its reward is taken, so it must not light the point while
    // task 1 is still short.
    user.DailyTasks()->Add(Task(2, 1, true));
    // Lit by hand, so the check below proves that the recalculation puts the point out and not
    // merely that it was dark from the start.
    user.RedPointSubjects().at(RedPointCondition::DailyTask_Reward)->SetValue(true);
    user.RecalculateDailyTasks();
    EXPECT_FALSE(Lit(RedPointCondition::DailyTask_Reward));  // the system is locked

    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::DailyTask));
    user.RecalculateDailyTasks();
    EXPECT_FALSE(Lit(RedPointCondition::DailyTask_Reward));  // 2 of 3
    // No recalculation follows: the point reacts to the task's own value reaching 3 of 3.
    open->Value()->SetValue(3);
    EXPECT_TRUE(Lit(RedPointCondition::DailyTask_Reward));

    open->Reward()->SetValue(true);  // all claimed
    user.RecalculateDailyTasks();
    EXPECT_FALSE(Lit(RedPointCondition::DailyTask_Reward));
}

TEST_F(TaskRedPointsTest, HeroLineAtStepZeroHasNoPoint) {
    UserData& user = UserData::Instance();
    const auto key = static_cast<RedPointCondition>(HeroTaskRewardBase + 1);
    auto line = std::make_shared<HeroTaskData>();
    // The line's step is left unset, so it is at step 0, for which the table has no entry to
    // measure progress against. The point is lit by hand to show that the recalculation clears it.
    line->SetId(1);
    user.HeroTasks()->Add(line);
    user.RedPointSubjects().at(key)->SetValue(true);
    user.RecalculateHeroTasks();
    EXPECT_FALSE(Lit(key));
}

TEST_F(TaskRedPointsTest, MissionFlagTwoIsCollectableBeforeItsTime) {
    UserData& user = UserData::Instance();
    auto castle = std::make_shared<BuildingData>();
    castle->SetID(3);
    castle->Level()->SetValue(1);
    user.Buildings()->Add(castle);
    struct Case {
        std::int32_t flag;
        double minutesLeft;
        bool collect;
        bool arrange;
    };
    // With flag 2 the reward is ready even 30 minutes early. With flag 1 it depends on the time:
    // dark at 30 minutes left, lit one minute after the end. Flag 0 gives no reward and lights the
    // arrange point instead.
    for (const Case c : {Case{2, 30, true, false}, Case{1, 30, false, false},
                         Case{1, -1, true, false}, Case{0, -1, false, true}}) {
        auto mission = std::make_shared<MissionData>();
        mission->SetCompleteTime(Flint::ClientTime::Now() +
                                 platform::TimeSpan::FromMinutes(c.minutesLeft));
        mission->MissionFlag()->SetValue(c.flag);
        // Every round stores its mission under key 7, so the one before is removed first.
        user.Missions()->Clear();
        user.Missions()->Add(7, mission);
        // Only the arrange point is reset by hand. The reward point keeps its light from the round
        // before, so the second case, dark after a lit one, also shows that the recalculation
        // turns it off.
        user.RedPointSubjects().at(RedPointCondition::Mission_Arrange)->SetValue(false);
        user.RecalculateMissionRewardRedPoint();
        EXPECT_EQ(Lit(RedPointCondition::Mission_Reward), c.collect) << c.flag;
        EXPECT_EQ(Lit(RedPointCondition::Mission_Arrange), c.arrange) << c.flag;
    }
}

TEST_F(TaskRedPointsTest, AchievementFollowsTheMeasureOfTheNextStep) {
    rows.Load<Config::GrowthTaskConfigTable>(R"({"Contents":{
        "1":{"GrowthTask":[{"Param":5},{"Param":10}]},
        "3":{"GrowthTask":[{"Param":1}]}}})");
    UserData& user = UserData::Instance();
    auto level = std::make_shared<GrowthData>();
    level->SetID(1);
    auto never = std::make_shared<GrowthData>();  // line 3 has no measure
    never->SetID(3);
    user.GrowthTasks()->Add(level);
    user.GrowthTasks()->Add(never);
    // Called once, before the loop: from then on the point has to follow changes of the level and
    // of the claimed count by itself.
    user.RecalculateAchievement();
    struct Case {
        std::uint32_t rank;
        std::int32_t claimed;
        bool lit;
    };
    // The claimed count doubles as the index of the next step. At rank 9 with one claimed, the
    // step asking for 10 is next, so the point is dark; at 10 it lights. With two claimed the
    // index is past the last step, and even rank 99 lights nothing.
    for (const Case c : {Case{4, 0, false}, Case{5, 0, true}, Case{9, 1, false}, Case{10, 1, true},
                         Case{99, 2, false}}) {  // two claimed: no step left
        user.CurrentLevel()->SetValue(c.rank);
        level->Reward()->SetValue(c.claimed);
        EXPECT_EQ(Lit(RedPointCondition::Activity_Achievement_Reward), c.lit)
            << c.rank << " / " << c.claimed;
    }
}

// Adds helpers for the points that announce a new line. The key is the base plus the line id, and
// the bare base is the point that sums up all lines.
class HeroLineUnlockTest : public TaskRedPointsTest {
protected:
    static std::shared_ptr<HeroTaskData> Line(std::uint32_t id, std::uint32_t step) {
        auto line = std::make_shared<HeroTaskData>();
        line->SetId(id);
        line->TaskId()->SetValue(step);
        return line;
    }
    static bool Unlock(std::uint32_t id) {
        return Lit(static_cast<RedPointCondition>(HeroTaskUnlockBase + id));
    }
};

TEST_F(HeroLineUnlockTest, ADismissedLineStaysDark) {
    UserData& user = UserData::Instance();
    user.HeroTasks()->Add(Line(1, 101));  // at its first step: new
    user.HeroTasks()->Add(Line(2, 201));
    LocalData::Instance().RedPointState()[HeroTaskUnlockBase + 2] =
        false;  // seen at a login before
    user.RecalculateHeroTasks();
    EXPECT_TRUE(Unlock(1));
    EXPECT_FALSE(Unlock(2));
    EXPECT_TRUE(Lit(static_cast<RedPointCondition>(HeroTaskUnlockBase)));

    // The line menu dismisses line 1: recorded, and a line arriving later lights only itself.
    user.RedPointSubjects()
        .at(static_cast<RedPointCondition>(HeroTaskUnlockBase + 1))
        ->SetValue(false);
    // Putting out the subject is enough to store the dismissal; nothing else is called.
    EXPECT_FALSE(LocalData::Instance().RedPointState().at(HeroTaskUnlockBase + 1));
    EXPECT_FALSE(Lit(static_cast<RedPointCondition>(HeroTaskUnlockBase)));
    user.HeroTasks()->Add(Line(3, 301));
    EXPECT_FALSE(Unlock(1));
    EXPECT_FALSE(Unlock(2));
    EXPECT_TRUE(Unlock(3));
    EXPECT_TRUE(Lit(static_cast<RedPointCondition>(HeroTaskUnlockBase)));
}

TEST_F(HeroLineUnlockTest, LinePastItsFirstStepIsNotNewAndRewardsAggregate) {
    UserData& user = UserData::Instance();
    auto first = Line(1, 102);
    user.HeroTasks()->Add(first);
    user.RecalculateHeroTasks();
    EXPECT_FALSE(Unlock(1));
    const auto rewards = static_cast<RedPointCondition>(HeroTaskRewardBase);
    EXPECT_FALSE(Lit(rewards));
    // Reaches the 3 that step 102 asks for, and the summary reward point follows without another
    // recalculation.
    first->Progress()->SetValue(3);
    EXPECT_TRUE(Lit(rewards));
    first->Progress()->SetValue(0);
    auto second = Line(2, 201);
    // The progress is set before the line joins the list: 1 of 1, complete on arrival.
    second->Progress()->SetValue(1);
    user.HeroTasks()->Add(second);  // the aggregate now spans both lines
    user.RecalculateHeroTaskRedPoint(2);
    EXPECT_TRUE(Lit(rewards));

    // A line that arrived does not stop the others following their steps: line 1 at 3 of its
    // next step's 5 is not done.
    const auto lineOne = static_cast<RedPointCondition>(HeroTaskRewardBase + 1);
    first->Progress()->SetValue(3);
    EXPECT_TRUE(Lit(lineOne));
    first->TaskId()->SetValue(103);
    EXPECT_FALSE(Lit(lineOne));
}

TEST_F(HeroLineUnlockTest, ALineMissingFromTheTableFailsByItsId) {
    UserData::Instance().HeroTasks()->Add(Line(9, 901));
    try {
        UserData::Instance().RecalculateHeroTasks();
        // Records a failure without throwing, so a recalculation that raises no error cannot pass
        // the test unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "没有第9条支线");
    }
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
