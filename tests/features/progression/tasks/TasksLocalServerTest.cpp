// A day's tasks against the running local server, end to end: ten draws reported and stored, the
// daily task screen opened (and kept as a picture), the task claimed into the bar and the guild,
// the first active level and a growth step claimed, and a hero task finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Messages/HeroTaskMsg.pb.h"
#include "TaskFixture.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSnapshot.h"
#include "state/records/GuildData.h"
#include "state/records/HeroTaskData.h"
#include "ui/popups/FloatingRewardHint.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/UITab.h"
#include "features/progression/tasks/TaskRequests.h"

namespace Orvex::Tasks::test {
namespace {

// The picture reads better in a font with the screen's Chinese texts, where the machine has one.
class TasksLocalServerTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        if (std::filesystem::exists(cjk))
            UI::PopupMenus::SetFont(platform::ui::DynamicFont::LoadFile(cjk, "MicroHei"));
    }
    void TearDown() override {
        UI::PopupMenus::SetFont(platform::ui::DynamicFont::Fixed());
        TaskFixture::TearDown();
    }
};

TEST_F(TasksLocalServerTest, ADayOfTasksClaimedOnTheServerAndInTheStore) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        r.set_currentlevel(2);
        auto* line = r.add_herotasks();
        line->set_id(1001);
        line->set_taskid(1001);
        line->set_progress(10);
    });
    UserData& user = UserData::Instance();
    auto guild = std::make_shared<Data::GuildData>();
    guild->ID()->SetValue(4);
    user.GuildData()->SetValue(guild);
    const std::int64_t diamonds = user.Diamond()->Value();

    // Ten draws in a row, as the draw reply feeds them: one report of the new total, stored.
    user.UpdateDailyTask(static_cast<std::uint32_t>(Data::TaskData::Type::DrawCount), 10);
    ASSERT_TRUE(AnsweredAfter("/DailyTask/UpdateProgress", 1));
    EXPECT_EQ(Sent("/DailyTask/UpdateProgress"), (std::vector<std::string>{"14,10"}));
    EXPECT_EQ(StoredTask(Stored(), 14)->value(), 10);

    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(AnsweredAfter("/DailyTask/Refresh", 1));  // the report asked for one
    DailyTaskItem* draws = CellNamed(menu->DailyCells(), "1000");
    ASSERT_NE(draws, nullptr);
    EXPECT_EQ(draws->Task()->ID(), 14u);
    EXPECT_EQ(ButtonText(draws), "领取");

    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/daily-task-menu.png";
    const platform::RgbaImage picture = platform::ui::UiSnapshot::Render();
    platform::ui::UiSnapshot::WritePng(path, picture);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_FALSE(std::all_of(picture.Pixels.begin(), picture.Pixels.end(),
                             [&](std::uint8_t v) { return v == picture.Pixels[0]; }));

    // The claim: rewards shown, the bar filled, the guild told.
    Click(draws->BtnGoto);
    ASSERT_TRUE(AnsweredAfter("/DailyTask/Complete", 1));
    UI::FloatingRewardHint* hint = UI::UIPopMenuManager::Instance().RewardHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsPlaying());
    EXPECT_EQ(user.DailyTaskTotalActive()->Value(), 30u);
    EXPECT_FLOAT_EQ(menu->ActiveProgressBar->Value(), 0.3f);
    EXPECT_EQ(members,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{user.ID()->Value(), 30}}));
    EXPECT_TRUE(StoredTask(Stored(), 14)->reward());

    // The first active level.
    Click(menu->BtnGetActive);
    ASSERT_TRUE(AnsweredAfter("/DailyTask/GetActiveReward", 1));
    EXPECT_EQ(user.DailyTaskRewardGet()->Value(), 1u);
    EXPECT_EQ(Stored().dailytaskrewardget(), 1u);
    EXPECT_EQ(user.Diamond()->Value(), diamonds + 10 + 10);  // the task's and the level's

    // A growth step on the other tab.
    Click(menu->GrowthTab->GetGameObject());
    Step(2);
    EXPECT_TRUE(menu->GrowthLayer->ActiveSelf());
    DailyTaskItem* growth = nullptr;
    for (DailyTaskItem* c : menu->GrowthCells()) {
        if (c->Growth()->ID() == 1)
            growth = c;
    }
    ASSERT_NE(growth, nullptr);
    Click(growth->BtnGoto);
    ASSERT_TRUE(AnsweredAfter("/GrowthTask/Complete", 1));
    EXPECT_EQ(growth->Growth()->Reward()->Value(), 1);
    EXPECT_EQ(Stored().growthtasks(0).reward(), 1);
    EXPECT_EQ(user.Diamond()->Value(), diamonds + 30);
    EXPECT_EQ(Stored().diamond(), diamonds + 30);

    // A hero task finished moves its line.
    bool finished = false;
    Tasks::FinishHeroTask(*rest, 1001,
                          [&](const Message::HeroTaskMsg& reply) { finished = reply.success(); });
    ASSERT_TRUE(StepUntil([&] { return finished; }));
    EXPECT_EQ(user.GetHeroTask(1001)->TaskId()->Value(), 1002u);
    EXPECT_EQ(Stored().herotasks(0).taskid(), 1002u);
}

}  // namespace
}  // namespace Orvex::Tasks::test
