// A player signed in to the local server takes a dispatch mission from building 3's board to its
// doubled reward, through the screens as the player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MissionFixture.h"
#include "features/progression/tasks/AssignMission.h"
#include "features/progression/tasks/MissionMenuLogic.h"
#include "features/progression/tasks/MissionRewardMenu.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"

namespace Orvex::Tasks::test {
namespace {

class MissionLocalServerTest : public MissionFixture {};

TEST_F(MissionLocalServerTest, AMissionFromTheBoardToItsDoubledReward) {
    SignInWithBoard([](CharacterDataProto& r) { Unlock(r); });
    UserData& user = UserData::Instance();
    auto* board = Open<MissionMenuLogic>(Main, MissionMenuLogic::MenuName);
    ASSERT_NE(board, nullptr);
    Step(3);
    const std::uint32_t id = 101;
    ASSERT_TRUE(board->_currentShowedMission.count(id));
    MissionBox* row = board->_currentShowedMission.at(id)->GetComponent<MissionBox>();

    Click(row->btnAccept->GetGameObject());
    AssignMission* assign = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        return (assign = Main->getMenu<AssignMission>()) ||
               (assign = UI::UIManager::BaseInstance()->getMenu<AssignMission>());
    }));
    Step(3);
    Click(assign->btnAutoAssign->GetGameObject());
    EXPECT_EQ(assign->SupporterValues, (std::array<std::uint32_t, 3>{1001, 1002, 0}));
    EXPECT_NE(assign->_chance->Text(), "0%");
    Click(assign->btnSubmit->GetGameObject());
    ASSERT_TRUE(AnsweredAfter(kArrange, 1));
    EXPECT_EQ(Held(id)->MissionFlag()->Value(), 1);
    EXPECT_TRUE(user.GetSupporter(1001)->InMission()->Value());
    Step(10);

    auto dispatch = std::make_shared<Data::TaskData>();
    dispatch->SetID(static_cast<std::uint32_t>(Data::TaskData::Type::Expedition));
    user.DailyTasks()->Add(dispatch);
    const std::int64_t coin = user.Coin()->Value();
    ASSERT_TRUE(row->btnComplete->GetGameObject()->ActiveSelf());
    Click(row->btnComplete->GetGameObject());
    ASSERT_TRUE(AnsweredAfter(kComplete, 1));
    EXPECT_EQ(user.Coin()->Value(), coin - 10);
    EXPECT_FALSE(user.GetSupporter(1001)->InMission()->Value());
    MissionRewardMenu* reward = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        return (reward = Main->getMenu<MissionRewardMenu>()) ||
               (reward = UI::UIManager::BaseInstance()->getMenu<MissionRewardMenu>());
    }));
    ASSERT_TRUE(StepUntil([&] { return reward->btnDouble->GetGameObject()->ActiveSelf(); }));
    EXPECT_EQ(reward->_progressLabel->Text(),
              std::to_string(std::max(reward->_chance, Held(id)->MissionReward() * 100)) + "%");
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/mission-reward-menu.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_TRUE(std::filesystem::file_size(path) > 0);

    const std::int64_t gold = user.Gold()->Value();
    const std::int32_t rolled = Held(id)->MissionReward();
    Click(reward->btnDouble->GetGameObject());
    ASSERT_TRUE(AnsweredAfter(kReward, 1));
    Step(5);
    // The collected reward's menu closes.
    EXPECT_TRUE(StepUntil([&] {
        return !Main->getMenu<MissionRewardMenu>() &&
               !UI::UIManager::BaseInstance()->getMenu<MissionRewardMenu>();
    }));

    const CharacterDataProto stored = Stored();
    EXPECT_EQ(user.Gold()->Value(), gold + 400);  // the level's 200 gold, doubled
    EXPECT_EQ(stored.gold(), user.Gold()->Value());
    // The doubling's price; an extra reward of 20 coin may come back.
    EXPECT_TRUE(user.Coin()->Value() == coin - 20 || user.Coin()->Value() == coin)
        << user.Coin()->Value();
    EXPECT_EQ(stored.coin(), user.Coin()->Value());
    // The collected mission left the board (the refill may offer the same id again, open).
    EXPECT_TRUE(Held(id) == nullptr || Held(id)->MissionFlag()->Value() == 0);
    EXPECT_TRUE(StoredMission(stored, id) == nullptr ||
                StoredMission(stored, id)->missionflag() == 0);
    EXPECT_EQ(HeldIds().size(), 4u);
    EXPECT_EQ(stored.totalmissioncount(), 1);
    EXPECT_EQ(user.TotalMissionCount()->Value(), 1);
    EXPECT_GE(rolled, 0);
    // A day with a dispatch task counts the collected mission in the store (the sample day has
    // none; the task is the store's own here).
    EXPECT_EQ(dispatch->Value()->Value(), 1);
    EXPECT_EQ(Main->getMenu<MissionRewardMenu>(), nullptr);
}

}  // namespace
}  // namespace Orvex::Tasks::test
