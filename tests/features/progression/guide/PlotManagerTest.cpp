// The plot manager's main line: the first chapter for a new player, the goal re-tested on the
// player's changes (only additions of items and artifacts), the rank that gates a goal, a chapter
// the book lacks, the red point, the finished branches' mirror and the reset at logout.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GuideTriggerFixture.h"
#include "data/progression/BookTable.h"
#include "features/progression/guide/plot/PlotManager.h"
#include "platform/engine/GameObject.h"
#include "state/model/ItemData.h"
#include "state/records/ArtifactData.h"
#include "state/records/PlotData.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Guide::test {
namespace {

// 7 first in stored order; 3 an item goal, 4 an artifact goal, 5 a floor goal behind rank 3.
constexpr const char* kPlotBookRows = R"({"Contents": {
  "7": {"Type": 1, "Count": 10, "Lv": 1},
  "3": {"Type": 3, "Count": 100008},
  "4": {"Type": 6, "Count": 9},
  "5": {"Type": 2, "Count": 10, "Lv": 3},
  "61001": {"Chapter": "branch"}
}})";

class PlotManagerTest : public GuideWorld {
protected:
    void SetUp() override {
        GuideWorld::SetUp();
        rows.Load<Config::BookTable>(kPlotBookRows);
        UserData& user = UserData::Instance();
        user.Level()->SetValue(1);
        user.Floor()->SetValue(1);
        user.SetPlotData(std::make_shared<Data::PlotData>());
        manager = platform::GameObject::Create("PlotManager")->AddComponent<PlotManager>();
    }
    // Follows chapter `id` as a login record naming it would.
    void Follow(std::uint32_t id) {
        UserData::Instance().PlotData()->MainActive()->SetValue(id);
        manager->Init();
    }
    bool Finished() const { return manager->CurrentMainFinish()->Value(); }

    PlotManager* manager = nullptr;
};

TEST_F(PlotManagerTest, ANewPlayerFollowsTheFirstChapterAndTheFloorCompletesIt) {
    UserData::Instance().SetPlotData(nullptr);  // a login record without plot data
    manager->Init();
    ASSERT_TRUE(UserData::Instance().PlotData());
    EXPECT_EQ(UserData::Instance().PlotData()->MainActive()->Value(), 7u) << "written back";
    EXPECT_EQ(manager->CurrentMainActive()->Value(), 7u);
    EXPECT_FALSE(Finished());
    UserData::Instance().Floor()->SetValue(10);
    EXPECT_TRUE(Finished());
    UserData::Instance().Floor()->SetValue(2);
    EXPECT_TRUE(Finished()) << "a met goal stays met";
    // The claim's next chapter starts afresh.
    UserData::Instance().PlotData()->MainActive()->SetValue(5);
    EXPECT_EQ(manager->CurrentMainActive()->Value(), 5u);
    EXPECT_FALSE(Finished());
}

TEST_F(PlotManagerTest, TheRankGatesTheGoalUntilItRises) {
    UserData::Instance().Floor()->SetValue(11);
    Follow(5);
    EXPECT_FALSE(Finished()) << "rank 1 is below the chapter's 3";
    UserData::Instance().Level()->SetValue(3);
    EXPECT_TRUE(Finished());
}

TEST_F(PlotManagerTest, OnlyAddedItemsAndArtifactsRetestTheGoal) {
    UserData& user = UserData::Instance();
    Follow(3);
    EXPECT_FALSE(Finished());
    user.GetItemSafely(100008);  // an empty stack made by a look-up is an addition
    EXPECT_TRUE(Finished());

    // A count change of a held stack does not re-test: the goal turns only with the next addition.
    user.Items()->Clear();
    manager->ClearAndReset();
    auto stack = std::make_shared<Data::ItemData>();
    stack->SetID(5);
    user.Items()->Add(stack);
    Follow(3);
    stack->SetID(100008);
    stack->Count()->SetValue(4);
    EXPECT_FALSE(Finished());
    user.GetItemSafely(1);
    EXPECT_TRUE(Finished());

    manager->ClearAndReset();
    Follow(4);
    EXPECT_FALSE(Finished());
    auto artifact = std::make_shared<Data::ArtifactData>();
    artifact->SetID(9);
    user.Artifacts()->Add(artifact);
    EXPECT_TRUE(Finished());
}

TEST_F(PlotManagerTest, AChapterTheBookLacksKeepsTheOldOneAndBranchChaptersAreNeverTested) {
    Follow(7);
    UserData::Instance().PlotData()->MainActive()->SetValue(99);
    EXPECT_EQ(manager->CurrentMainActive()->Value(), 7u);
    ASSERT_TRUE(manager->FollowedChapter());
    EXPECT_EQ(*manager->FollowedChapter(), 7u);

    manager->ClearAndReset();
    UserData::Instance().Floor()->SetValue(100);
    Follow(61001);  // a finished main line: nothing is tested
    EXPECT_EQ(manager->CurrentMainActive()->Value(), 61001u);
    EXPECT_FALSE(Finished());
}

TEST_F(PlotManagerTest, TheRedPointFollowsTheGoalAndTheResetSilencesTheOldState) {
    UserData& user = UserData::Instance();
    user.RedPointSubjects()[Data::RedPointCondition::BookReward] = Data::MakeReactive(false);
    auto plot = user.PlotData();
    plot->BranchFinished()->Add(60);
    Follow(7);
    EXPECT_EQ(manager->BranchFinished(), (std::vector<std::uint32_t>{60}));
    plot->BranchFinished()->Add(62);
    plot->BranchFinished()->Add(62);
    EXPECT_EQ(manager->BranchFinished(), (std::vector<std::uint32_t>{60, 62}));
    user.Floor()->SetValue(10);
    EXPECT_TRUE(user.RedPointSubjects()[Data::RedPointCondition::BookReward]->Value());

    std::vector<std::uint32_t> heard;
    const auto old = manager->CurrentMainActive();
    auto watch = old->Subscribe([&](std::uint32_t v) { heard.push_back(v); });
    manager->ClearAndReset();
    EXPECT_NE(manager->CurrentMainActive(), old);
    EXPECT_EQ(manager->CurrentMainActive()->Value(), 0u);
    EXPECT_FALSE(Finished());
    EXPECT_TRUE(manager->BranchFinished().empty());
    plot->MainActive()->SetValue(5);
    EXPECT_EQ(heard, (std::vector<std::uint32_t>{7})) << "no values after the reset";
    EXPECT_EQ(manager->CurrentMainActive()->Value(), 0u) << "the subscriptions ended";
    watch.Dispose();
}

}  // namespace
}  // namespace Orvex::Guide::test
