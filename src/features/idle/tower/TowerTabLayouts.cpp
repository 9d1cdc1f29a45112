#include "features/idle/tower/TowerTabLayouts.h"

#include <string>

#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/RuneBox.h"
#include "features/hero/SkillBox.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/social/rankings/RankingBox.h"
#include "features/idle/tower/TowerRankListLayer.h"
#include "features/idle/tower/TowerTabLayers.h"
#include "features/idle/tower/TowerTalentLayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Tower::TowerTabLayouts {
namespace {

using platform::GameObject;
namespace parts = UI::LayoutParts;

void Scale(GameObject* go, float scale) {
    go->GetTransform()->SetLocalScale({scale, scale, 1});
}

platform::ui::UiGrid* Grid(GameObject* parent, float y, float cellHeight) {
    auto* grid = parts::Child(parent, "Grid", 0, y)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(640, cellHeight);
    return grid;
}

constexpr int kRankRowHeight = 100;

// A clipped vertical scroll view named "Sv" of w x h around (x, y).
GameObject* ScrollArea(GameObject* parent, float x, float y, int w, int h, int depth) {
    GameObject* view = parts::Child(parent, "Sv", x, y);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(depth);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    return view;
}

// One ranking row: the widgets RankingBox finds by name, the floor among them.
void BuildRankRow(GameObject* row) {
    parts::Sprite(row, "BG", "cell_bg", 640, kRankRowHeight - 10, 0, 0);
    parts::Sprite(row, "Crown", "ranking_1", 60, 60, -270, 0);
    parts::Label(row, "Ranking", 70, -270, 0, 26);
    platform::ui::UiTools::AddWidgetCollider(
        parts::Sprite(row, "Avatar", "", 80, 80, -180, 0)->GetGameObject());
    parts::Label(row, "Name", 220, -20, 20, 22);
    // The level and the floor each right after its caption, as the rankings' rows read them.
    auto* levelCaption = parts::Label(row, "LevelCaption", 30, -115, -22, 16);
    levelCaption->SetText("R.");
    levelCaption->SetAlignment(platform::ui::TextAlignment::Right);
    parts::Label(row, "Level", 80, -55, -22, 16)->SetAlignment(platform::ui::TextAlignment::Left);
    parts::Label(row, "GuildName", 160, 60, -22, 16);
    auto* floorCaption = parts::Label(row, "FloorCaption", 60, 170, 0, 18);
    floorCaption->SetText("层数");
    floorCaption->SetAlignment(platform::ui::TextAlignment::Right);
    parts::Label(row, "FloorProgress", 90, 255, 0, 24)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    row->AddComponent<Encounters::RankingBox>();
}

}  // namespace

void BuildTalentLayer(GameObject& layer) {
    layer.AddComponent<TowerMenuTalentLayer>();
    auto* milepost = parts::Label(&layer, "NextMilepost", 300, -170, 300, 18);
    milepost->SetText("下一里程碑");
    parts::Label(milepost->GetGameObject(), "TurnedTimes", 320, 0, -26, 18);
    // The coins held after their name, and each talent's price under the magic cores it costs.
    auto* coinCaption = parts::Label(&layer, "TestCoinCaption", 60, 165, 300, 18);
    coinCaption->SetText("塔币");
    coinCaption->SetAlignment(platform::ui::TextAlignment::Right);
    parts::Label(&layer, "TestCoinCount", 80, 240, 300, 20)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    parts::Label(&layer, "FirstTaskFloor", 460, -100, 240, 18);
    parts::Label(&layer, "RewardItemName", 160, 190, 240, 18);
    parts::Label(&layer, "RewardItemCount", 80, 290, 240, 18);
    parts::Label(&layer, "IsFinished", 140, -250, 210, 16);
    GameObject* view = ScrollArea(&layer, 0, -40, 660, 440, 45);
    auto* grid = parts::Child(view, "Grid", 0, 170)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(640, 130);
    GameObject* cell = parts::Hidden(parts::Child(&layer, "Cell"));
    cell->AddComponent<TowerTalentItem>();
    parts::Sprite(cell, "Bg", "row_bg", 630, 120, 0, 0);
    parts::Sprite(cell, "Icon", "", 80, 80, -260, 0);
    parts::Label(cell, "Lv", 60, -260, -46, 16);
    parts::Label(cell, "Desc", 300, 40, -60, 24, 16);
    parts::Label(cell, "NextDesc", 300, 40, -60, -16, 16);
    parts::Hidden(parts::Label(cell, "FloorTip", 300, -60, -48, 14)->GetGameObject());
    parts::Label(cell, "CostCaption", 100, 240, 48, 14)->SetText("魔核");
    parts::Label(cell, "Cost", 100, 240, 24, 18);
    parts::Hidden(parts::Label(cell, "AlreadyMax", 120, 240, 0, 20)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("已满级");
    parts::Button(cell, "btnUpgrade", "升级", "txt", 110, 50, 240, -20);
    parts::Label(&layer, "RebirthCaption", 60, -200, -300, 18)->SetText("魔核");
    parts::Label(&layer, "RebirthReward", 200, -60, -300, 18);
    parts::Label(&layer, "RebirthTip", 560, -40, -336, 16);
    parts::Button(&layer, "btnShop", "商店", "txt", 140, 56, -220, -390);
    parts::Button(&layer, "btnRebirth", "重生", "txt", 160, 56, 220, -390);
}

void BuildRankLayer(GameObject& layer) {
    layer.AddComponent<TowerRankListLayer>();
    GameObject* list = parts::Child(&layer, "List");
    // The view begins below the tab row: its rows never draw over the tabs.
    GameObject* view = ScrollArea(list, 0, 30, 660, 640, 45);
    GameObject* wrapGo = parts::Child(view, "Wrap", 0, 270);
    auto* wrap = wrapGo->AddComponent<platform::ui::UiWrapContent>();
    wrap->ItemSize = kRankRowHeight;
    wrap->SetEnabled(false);
    for (int n = 1; n <= TowerRankListLayer::kRows; ++n)
        BuildRankRow(parts::Child(wrapGo, std::to_string(n).c_str(), 0,
                                  static_cast<float>(-(n - 1) * kRankRowHeight)));
    BuildRankRow(parts::Child(&layer, "Self", 0, -350));
}

void BuildTasksLayer(GameObject& layer) {
    layer.AddComponent<TestTowerTestLayer>();
    parts::Label(&layer, "BestFloorCaption", 200, -120, 300, 24)->SetText("最高楼层");
    parts::Label(&layer, "BestFloor", 120, 60, 300, 28);
    Grid(&layer, 180, 180);
    GameObject* row = parts::Hidden(parts::Child(&layer, "Row"));
    row->AddComponent<TowerTaskItem>();
    parts::Sprite(row, "Bg", "row_bg", 640, 170, 0, 0);
    parts::Label(row, "Name", 400, -80, 60, 22);
    parts::Hidden(parts::Sprite(row, "Finished", "task_done", 80, 40, 260, 60)->GetGameObject());
    GameObject* left = parts::Sprite(row, "Left", "cell_bg", 300, 100, -150, -20)->GetGameObject();
    parts::Sprite(left, "Icon", "", 60, 60, -110, 0);
    // Between the icon and the ticket's cell, which would hide its end.
    parts::Label(left, "Label", 140, 60, -5, 0, 16);
    Artifacts::ArtifactLayouts::ItemCell(left, "Ticket", 102,
                                         0);  // its name clear of the right cell
    GameObject* sup = parts::Hidden(
        parts::Sprite(row, "LeftSup", "cell_bg", 300, 100, -150, -20)->GetGameObject());
    parts::Sprite(sup, "Icon", "", 60, 60, -110, 0);
    parts::Label(sup, "Label", 200, 60, 40, 0, 16);
    // The reward supporter's card stands in the icon's slot, clear of the hint beside it.
    GameObject* card =
        Supporters::SupporterCardLayouts::AddSupporterBox(sup, "Card")->GetGameObject();
    parts::Place(card, -110, 0);
    Scale(card, 0.45f);
    // At this size the card's print would draw 6 points high: the hint beside names the supporter,
    // so the card shows its picture, frame and quality alone.
    for (auto* label : card->GetComponentsInChildren<platform::ui::UiLabel>(true))
        label->GetGameObject()->SetActive(false);
    GameObject* right = parts::Sprite(row, "Right", "cell_bg", 300, 100, 150, -20)->GetGameObject();
    parts::Sprite(right, "Icon", "", 60, 60, -110, 0);
    parts::Label(right, "Name", 200, 40, 25, 18);
    // From beside the icon to the cell's edge, so a talent's one line keeps its closing full stop
    // at 15 points; a longer one wraps to the box's second line.
    parts::Label(right, "Desc", 224, 50, 35, -15, 15);
}

void BuildRoleLayer(GameObject& layer) {
    layer.AddComponent<TowerMenuRoleLayer>();
    GameObject* artifact = parts::Child(&layer, "Artifact", -200, 230);
    Artifacts::ArtifactLayouts::BuildArtifactBox(*artifact);
    Scale(artifact, 0.6f);
    parts::Button(&layer, "btnAtfDetail", "详情", "Label", 120, 56, 40, 230);
    // The rows end above the tower menu's start button, whose place every page keeps clear.
    GameObject* skills = parts::Child(&layer, "Skills", 0, 120);
    GameObject* runes = parts::Child(&layer, "Runes", 0, 20);
    GameObject* supporters = parts::Child(&layer, "Supporters", 0, -200);
    for (int k = 0; k < 3; ++k) {
        const std::string name = std::to_string(k + 1);
        const float x = -230.0f + 230.0f * static_cast<float>(k);
        Scale(Hero::HeroFeature::AddSelectableSkillBox(skills, name.c_str(), x, 0)->GetGameObject(),
              0.34f);
        // Large enough that the rune's 14-point lines still draw 11 points high.
        Scale(Hero::HeroFeature::AddRuneBox(runes, name.c_str(), x, 0)->GetGameObject(), 0.8f);
        auto* card = Supporters::SupporterCardLayouts::AddTavernCard(supporters, name);
        parts::Place(card->GetGameObject(), x, 0);
    }
}

void BuildEternalBlessing(GameObject& layer) {
    layer.AddComponent<EternalBlessingMenuLayer>();
    // A dialog over the tower's pages, its own panel above theirs; its backdrop ends below the
    // tower menu's countdown, which stays readable.
    layer.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // A veil under the dialog takes the taps around it: the tower's own buttons are out of reach.
    platform::ui::UiSprite* veil = parts::Sprite(&layer, "Mask", "mask", 720, 1280, 0, 0);
    veil->SetDepth(20);
    platform::ui::UiTools::AddWidgetCollider(veil->GetGameObject());
    // It covers its opener whole (the button's foot stood out below it) and leaves the page's
    // start button clear.
    parts::Sprite(&layer, "Bg", "dialog_bg", 660, 832, 0, -6)->SetDepth(30);
    parts::Label(&layer, "Caption", 400, 0, 380, 28)->SetText("永恒祝福");
    parts::Button(&layer, "btnClose", "关闭", "Label", 120, 56, 250, 380);
    parts::Button(&layer, "btnTip", "?", "Label", 56, 56, -280, 380);
    // The help held open by the ? lies on its own back over the first row, above the rows and
    // the dialog's backdrop (a child's widgets count their depths from 0).
    GameObject* tip = parts::Hidden(parts::Child(&layer, "Tip", 0, 300));
    parts::Sprite(tip, "Bg", "tip_bg", 600, 90, 0, 0);
    parts::Label(tip, "Text", 560, 80, 0, 0, 18)->SetText("每周达成首个目标楼层可获得一个永恒祝福");
    parts::LiftAbove(tip, 60);
    Grid(&layer, 280, 130);
    GameObject* row = parts::Hidden(parts::Child(&layer, "Row"));
    row->AddComponent<EternalBlessingItem>();
    parts::Sprite(row, "Bg", "row_bg", 620, 120, 0, 0);
    parts::Sprite(row, "BuffIcon", "", 80, 80, -240, 0);
    parts::Label(row, "Name", 300, -30, 30, 22);
    parts::Label(row, "BuffName", 360, 60, 0, -20, 16);
    parts::Label(row, "BuffCount", 80, 180, 30, 18);
    parts::Hidden(parts::Sprite(row, "IsGet", "got", 80, 40, 250, 0)->GetGameObject());
    parts::Hidden(parts::Sprite(row, "NotGet", "not_got", 80, 40, 250, 0)->GetGameObject());
    // The rows draw over the page's backdrop.
    parts::LiftAbove(row, 30);
}

}  // namespace Orvex::Tower::TowerTabLayouts
