#include "features/social/guild/screens/AssignGuildMissionLayout.h"

#include <string>

#include "features/social/guild/screens/AssignGuildMission.h"
#include "features/social/guild/screens/GuildMissionMemberViews.h"
#include "features/progression/tasks/MissionMenuLogic.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Guild::AssignGuildMissionLayout {
namespace {

using platform::GameObject;
using UI::LayoutParts::Child;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;
namespace Cards = Supporters::SupporterCardLayouts;

constexpr int kListHeight = 460;
constexpr float kCardScale = 0.8f;

void Bar(GameObject* parent, const char* name, int w, float x, float y) {
    GameObject* bar = Child(parent, name, x, y);
    Sprite(bar, "Bg", "bar_bg", w, 24, 0, 0);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_fill", w, 24, 0, 0));
    progress->SetValue(0.0f);
}

void SupporterList(GameObject* root, float y) {
    GameObject* view = Child(root, "Supporters", 0, y);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kWidth, static_cast<float>(kListHeight)});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    const float cellW = Cards::CardWidth * kCardScale + 10;
    const float cellH = Cards::CardHeight * kCardScale + 10;
    GameObject* grid =
        Child(view, "Grid", -kWidth / 2.0f + cellW / 2.0f, kListHeight / 2.0f - cellH / 2.0f);
    auto* layout = grid->AddComponent<platform::ui::UiGrid>();
    layout->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    layout->SetMaxPerLine(5);
    layout->SetCellSize(cellW, cellH);
}

constexpr int kViewHeight = 900;
constexpr int kRowHeight = 200;
constexpr int kRowCards = 3;

// A pop-up over the panel: its own panel, background, title, both progress labels and the close
// button; hidden until its button shows it.
GameObject* PopUp(GameObject* root, const char* name, const char* title) {
    GameObject* view = UI::LayoutParts::Hidden(Child(root, name, 0, 0));
    view->AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // Up to the panel's top: the panel's title lies wholly under it.
    // Down to the guild menu's foot, where the town's bar stays within reach.
    Sprite(view, "Bg", "dialog_bg", kWidth, kViewHeight + 160, 0, 10)->SetDepth(0);
    Label(view, "Title", 300, 0, kViewHeight / 2.0f + 40, 28)->SetText(title);
    // Each figure after its caption: the player's own progress, then the guild's total.
    Label(view, "SelfCaption", 120, -230, kViewHeight / 2.0f, 20)->SetText("我的进度");
    Label(view, "SelfProgress", 110, -110, kViewHeight / 2.0f, 20);
    Label(view, "TotalCaption", 120, 90, kViewHeight / 2.0f, 20)->SetText("公会总进度");
    Label(view, "TotalProgress", 110, 220, kViewHeight / 2.0f, 20);
    UI::LayoutParts::Button(view, "btnClose", "关闭", "Label", 160, 60, 0,
                            -kViewHeight / 2.0f - 30);
    return view;
}

// One member row: avatar, name, progress and the cards of the supporters sent.
void MemberRow(GameObject* cell) {
    // The row's own box: the list places and sizes its rows by it.
    cell->AddComponent<platform::ui::UiWidget>()->SetDimensions(kWidth - 40, kRowHeight);
    Sprite(cell, "Bg", "cell_bg", kWidth - 40, kRowHeight - 10, 0, 0);
    Sprite(cell, "avatar", "", 80, 80, -kWidth / 2.0f + 70, 40);
    Label(cell, "name", 200, -kWidth / 2.0f + 220, 60, 22);
    Label(cell, "progress", 120, -kWidth / 2.0f + 220, 20, 22);
    // Centred in the row: the half-size cards stand inside its box.
    GameObject* cards = Child(cell, "supporters", 80, 22);
    for (int i = 0; i < kRowCards; ++i) {
        auto* card = Cards::AddTeamCard(cards, std::to_string(i));
        card->GetGameObject()->GetTransform()->SetLocalPosition(
            {-120.0f + 120.0f * static_cast<float>(i), 0.0f, 0.0f});
        card->GetGameObject()->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    }
    cell->AddComponent<GuildMissionMemberBox>();
}

void MembersView(GameObject* root) {
    GameObject* view = PopUp(root, "MembersView", "任务成员");
    auto* panel = platform::ui::UiTools::AddPanel(view, "panel");
    panel->SetDepth(45);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // Lines run down and right from the panel's origin, at the list's top left corner.
    constexpr float rowWidth = kWidth - 40;
    panel->SetBaseClipRegion(
        {rowWidth / 2, -kViewHeight / 2.0f + 40, kWidth, static_cast<float>(kViewHeight - 80)});
    UI::LayoutParts::Place(panel->GetGameObject(), -rowWidth / 2, kViewHeight / 2.0f - 60);
    panel->GetGameObject()->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    MemberRow(UI::LayoutParts::Hidden(Child(panel->GetGameObject(), "CellTemplate")));
    auto* list = view->AddComponent<GuildMissionMembersView>();
    list->_cellWidth = kWidth - 40;
    list->_cellHeight = kRowHeight;
    list->_coloumLimit = 1;
    list->_initCount = (kViewHeight - 80) / kRowHeight + 2;
    // Its parts it finds by name when initialised (GuildMissionMembersView::InitAsync).
}

void ExtraRewardDetail(GameObject* root) {
    GameObject* view = PopUp(root, "ExtraRewardDetail", "额外奖励");
    GameObject* grid = Child(view, "Grid", 0, kViewHeight / 2.0f - 100);
    auto* layout = grid->AddComponent<platform::ui::UiGrid>();
    layout->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    layout->SetCellSize(kWidth - 40, 140);
    // The tier template: its target text, the reached mark and two reward cells.
    GameObject* box = UI::LayoutParts::Hidden(Child(view, "BoxTemplate", 0, 0));
    Sprite(box, "Bg", "cell_bg", kWidth - 40, 130, 0, 0);
    Label(box, "Target", 360, -80, 30, 20);
    UI::LayoutParts::Hidden(
        Sprite(box, "Achieved", "img_done", 80, 80, kWidth / 2.0f - 80, 0)->GetGameObject());
    for (int i = 0; i < 2; ++i)
        UI::LayoutParts::ItemCell(box, ("Reward" + std::to_string(i)).c_str(),
                                  -200.0f + 100.0f * static_cast<float>(i), -20)
            ->AddComponent<UI::ItemBox>();
    box->AddComponent<Tasks::MissionExtraRewardBox>();
    // Its parts, the grid and the box template among them, it finds by name in Init.
    view->AddComponent<GuildMissionExtraRewardDetail>();
}

}  // namespace

AssignGuildMission* Add(GameObject* parent) {
    GameObject* root = GameObject::Create(AssignGuildMission::kName, parent);
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // Below the guild menu's title, which stays whole over the panel, down to the menu's foot: the
    // town's bar below stays in sight and within reach.
    Sprite(root, "Bg", "dialog_bg", kWidth + 20, 1060, 0, 10)->SetDepth(0);
    Label(root, "Title", 300, 0, 515, 30)->SetText("公会任务");
    Sprite(root, "Profession", "Warrior", 56, 56, -290, 480);
    Label(root, "LeftTime", 200, 220, 480, 22);
    Label(root, "Description", kWidth - 120, 30, 480, 22);
    GameObject* reward = UI::LayoutParts::ItemCell(root, "NormalReward", -280, 370);
    reward->AddComponent<UI::ItemBox>();
    for (int i = 0; i < kThresholds; ++i) {
        Label(root, ("Target" + std::to_string(i)).c_str(), 100,
              -120.0f + 130.0f * static_cast<float>(i), 400, 20);
    }
    Bar(root, "Progress", 500, 60, 360);
    Label(root, "SelfProgress", 200, -40, 320, 20);
    Label(root, "TotalProgress", 200, 180, 320, 20);
    for (int i = 0; i < AssignGuildMission::kSlots; ++i) {
        auto* slot = Cards::AddTeamCard(root, "Slot" + std::to_string(i));
        GameObject* go = slot->GetGameObject();
        go->GetTransform()->SetLocalPosition(
            {-180.0f + 180.0f * static_cast<float>(i), 140.0f, 0.0f});
        go->GetTransform()->SetLocalScale({kCardScale, kCardScale, 1.0f});
    }
    UI::LayoutParts::Hidden(Label(root, "NoEmptySlot", 500, 0, 140, 26)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("没有空闲的任务位置");
    SupporterList(root, -220);
    auto* templ = Cards::AddTeamCard(root, "SupporterBoxPrefab");
    templ->GetGameObject()->GetTransform()->SetLocalScale({kCardScale, kCardScale, 1.0f});
    UI::LayoutParts::Hidden(templ->GetGameObject());
    UI::LayoutParts::Button(root, "btnOneKey", "一键选择", "Label", 150, 64, -240, -484);
    UI::LayoutParts::Button(root, "btnArrange", "派遣", "Label", 150, 64, -80, -484);
    UI::LayoutParts::Button(root, "btnDetail", "成员", "Label", 150, 64, 80, -484);
    UI::LayoutParts::Button(root, "btnExtraRewardDetail", "奖励", "Label", 150, 64, 240, -484);
    MembersView(root);
    ExtraRewardDetail(root);
    return root->AddComponent<AssignGuildMission>();
}

}  // namespace Orvex::Guild::AssignGuildMissionLayout
