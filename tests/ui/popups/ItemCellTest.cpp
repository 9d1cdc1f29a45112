// The item cell's count forms and count-up, and the information pop-up beside a held cell.
#include <vector>

#include "PopupFixture.h"
#include "data/gear/GemTable.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/ItemInfoLogic.h"

namespace Orvex::UI::test {
namespace {

class ItemCellTest : public PopupFixture {
protected:
    ItemBox* Cell(float x, float y, platform::GameObject* parent = nullptr) {
        auto* frame = platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(
            parent != nullptr ? parent : Root, "Cell");
        frame->SetDimensions(100, 100);
        frame->GetTransform()->SetLocalPosition({x, y, 0});
        platform::GameObject* go = frame->GetGameObject();
        platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(go, "Icon");
        platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Count");
        platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Name");
        return go->AddComponent<ItemBox>();
    }
};

TEST_F(ItemCellTest, GemBoxesShowTheirHighestLevelAndIdleGoldItsGold) {
    Tables.Load<Config::GemTable>(
        R"({"Contents": {"400101": {"Level": 1}, "400105": {"Level": 5}}})");
    ItemBox* cell = Cell(0, 0);
    cell->SetDescription(std::uint32_t{102100}, std::int64_t{9});  // 3 x 3 level-1 gems
    EXPECT_EQ(cell->Icon->SpriteName(), "gem3");
    EXPECT_EQ(cell->Count->Text(), "x1");
    cell->SetDescription(std::uint32_t{102100}, std::int64_t{10});
    EXPECT_EQ(cell->Icon->SpriteName(), "gem1");
    EXPECT_EQ(cell->Count->Text(), "x10");
    SetGoldPerMinute(150);
    cell->SetDescription(std::uint32_t{100010}, std::int64_t{2});
    EXPECT_EQ(cell->Count->Text(), "x300");
}

// A cell copied under a hidden page wakes only when the page is first shown, after the page filled
// it: it shows its item's name and count all the same.
TEST_F(ItemCellTest, ACellFilledWhileItsPageIsHiddenShowsItsNameAndCountOnceShown) {
    platform::GameObject* page = platform::GameObject::Create("Page", Root);
    page->SetActive(false);
    ItemBox* cell = Cell(0, 0, page);
    cell->SetDescription(std::uint32_t{103001}, std::int64_t{3});
    page->SetActive(true);
    Step();
    auto text = [&](const char* part) {
        return cell->GetGameObject()->Find(part)->GetComponent<platform::ui::UiLabel>()->Text();
    };
    EXPECT_EQ(text("Name"), "强化石");
    EXPECT_EQ(text("Count"), "x3");
}

TEST_F(ItemCellTest, ACountUpTo1000StepsBy55AtSixtyASecond) {
    std::vector<std::int64_t> values;
    bool completed = false;
    platform::rx::Subject<std::int64_t> progress;
    auto sub = progress.Subscribe([&](std::int64_t v) { values.push_back(v); },
                                  [](std::exception_ptr) {}, [&] { completed = true; });
    platform::RoutineRunner::Main().StartCoroutine(ItemBox::GetCounter(0, 1000, progress, true));
    StepSeconds(1.0f);
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 55);
    EXPECT_EQ(values[values.size() - 2], 990);
    EXPECT_EQ(values.back(), 1000);
    EXPECT_TRUE(completed);

    ItemBox* cell = Cell(0, 0);
    cell->StartCoroutine(cell->SetRewardsDescription(103001, 0, 0));
    Step();
    EXPECT_EQ(cell->Count->Text(), "x0");
}

TEST_F(ItemCellTest, TheInformationPopUpStaysOnScreenAndHidesOnRelease) {
    ItemBox* right = Cell(340, 0);
    right->SetDescription(std::uint32_t{103001});
    Step();
    platform::ui::UiDriver::Press("UI Root/Cell");
    Step();
    ItemInfoLogic* info = ItemInfoLogic::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GetGameObject()->ActiveSelf());
    EXPECT_EQ(info->Name->Text(), "强化石");
    // The frame (320 wide) ends at the right edge of the 720-wide screen.
    EXPECT_FLOAT_EQ(info->_pos->GetTransform()->LocalPosition().x, 360 - 320);
    platform::ui::UiDriver::Release();
    Step();
    EXPECT_FALSE(info->GetGameObject()->ActiveSelf());

    right->GetTransform()->SetLocalPosition({0, 630, 0});
    platform::ui::UiDriver::Press("UI Root/Cell");
    Step();
    EXPECT_FLOAT_EQ(info->_pos->GetTransform()->LocalPosition().y, 640 - 220);  // shifted down
    right->GetGameObject()->SetActive(false);                                   // its page closes
    Step();
    EXPECT_FALSE(info->GetGameObject()->ActiveSelf());
    platform::ui::UiDriver::Release();
}

TEST_F(ItemCellTest, TheSkillPopUpTakesTurnsWithTheItemPopUp) {
    ItemBox* cell = Cell(0, 0);
    cell->SetDescription(std::uint32_t{103001});
    ItemInfoLogic* item = ItemInfoLogic::Instance();
    ASSERT_NE(item, nullptr);
    ItemInfoLogic::ShowSkillInfo(cell->GetGameObject(), "skill_1", "0_3", "火球", "造成伤害", "8");
    SkillInfoLogic* skill = SkillInfoLogic::SkillInfoInstance();
    ASSERT_NE(skill, nullptr);
    EXPECT_NE(static_cast<ItemInfoLogic*>(skill), item);
    EXPECT_EQ(skill->Desc->Text(), "[2F1E0F]造成伤害");
    // The cool-down in seconds on its own line, under the description (not over it).
    EXPECT_EQ(skill->FromOrCD->Text(), "8秒");
    EXPECT_GT(skill->Desc->GetTransform()->LocalPosition().y,
              skill->FromOrCD->GetTransform()->LocalPosition().y);
    EXPECT_TRUE(skill->GetGameObject()->ActiveSelf());
    // While the skill pop-up is in use the item form takes the item pop-up back, and again.
    EXPECT_EQ(ItemInfoLogic::Instance(), item);
    EXPECT_EQ(SkillInfoLogic::SkillInfoInstance(), skill);
    ItemInfoLogic::ShowSkillInfo(cell->GetGameObject(), "skill_1", "0_3", "火球", "", "0");
    EXPECT_FALSE(skill->FromOrCD->GetGameObject()->ActiveSelf());  // no cool-down line
}

}  // namespace
}  // namespace Orvex::UI::test
