// Red points of the daily tasks, hero lines and the dispatch board.
#include <gtest/gtest.h>

#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataServices.h"
#include "state/updates/RedPointCondition.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

class GrowthLines final : public UserDataServices {
public:
    std::vector<std::uint32_t> HeroGrowthTaskIds() override { return {1}; }
};

class TaskRedPointsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UserDataServices::Install(std::make_shared<GrowthLines>());
        rows.Load<Config::DailyTaskConfigTable>(
            R"({"Contents":{"1":{"Count":3},"2":{"Count":1}}})");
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
    user.DailyTasks()->Add(Task(2, 1, true));
    user.RedPointSubjects().at(RedPointCondition::DailyTask_Reward)->SetValue(true);
    user.RecalculateDailyTasks();
    EXPECT_FALSE(Lit(RedPointCondition::DailyTask_Reward));  // the system is locked

    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::DailyTask));
    user.RecalculateDailyTasks();
    EXPECT_FALSE(Lit(RedPointCondition::DailyTask_Reward));  // 2 of 3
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
    for (const Case c : {Case{2, 30, true, false}, Case{1, 30, false, false},
                         Case{1, -1, true, false}, Case{0, -1, false, true}}) {
        auto mission = std::make_shared<MissionData>();
        mission->SetCompleteTime(Flint::ClientTime::Now() +
                                 platform::TimeSpan::FromMinutes(c.minutesLeft));
        mission->MissionFlag()->SetValue(c.flag);
        user.Missions()->Clear();
        user.Missions()->Add(7, mission);
        user.RedPointSubjects().at(RedPointCondition::Mission_Arrange)->SetValue(false);
        user.RecalculateMissionRewardRedPoint();
        EXPECT_EQ(Lit(RedPointCondition::Mission_Reward), c.collect) << c.flag;
        EXPECT_EQ(Lit(RedPointCondition::Mission_Arrange), c.arrange) << c.flag;
    }
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
