/*
 * Builds the widget tree of the guild mission dialog in code: header texts, reward cell, progress
 * bar, team card slots, a scrolling supporter list and three buttons. Add creates the root and
 * places everything below it by fixed offsets from the centre, with helpers for the bar and the
 * list. The dialog's own component goes on last and is returned to the caller.
 */
#include "features/guild/screens/AssignGuildMissionLayout.h"

#include <string>

#include "features/guild/screens/AssignGuildMission.h"
#include "features/supporters/SupporterCardLayouts.h"
#include "features/supporters/TeamSupporterBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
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
// Slot cards, the hidden card and the grid's cell size all use this scale; changing it for one
// alone would make cards overlap or leave gaps.
constexpr float kCardScale = 0.8f;

void Bar(GameObject* parent, const char* name, int w, float x, float y) {
    GameObject* bar = Child(parent, name, x, y);
    Sprite(bar, "Bg", "bar_bg", w, 24, 0, 0);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    // The fill has the same size and position as the background, so a full bar covers it exactly.
    // The bar starts empty.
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
    // A cell is the scaled card plus 10 units of spacing: a card 150 wide would give 150 * 0.8 +
    // 10 = 130.
    const float cellW = Cards::CardWidth * kCardScale + 10;
    const float cellH = Cards::CardHeight * kCardScale + 10;
    // The grid starts at the centre of its first cell, half a cell in from the left edge and half
    // a cell below the top edge, which lies at 460 / 2 = 230.
    GameObject* grid =
        Child(view, "Grid", -kWidth / 2.0f + cellW / 2.0f, kListHeight / 2.0f - cellH / 2.0f);
    auto* layout = grid->AddComponent<platform::ui::UiGrid>();
    layout->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    layout->SetMaxPerLine(5);
    layout->SetCellSize(cellW, cellH);
}

}  // namespace

AssignGuildMission* Add(GameObject* parent) {
    GameObject* root = GameObject::Create(AssignGuildMission::kName, parent);
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(root, "Bg", "dialog_bg", kWidth + 20, 1180, 0, 0)->SetDepth(0);
    Label(root, "Title", 300, 0, 560, 30)->SetText("公会任务");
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
    // Slots stand 180 apart, starting at x = -180: index 0 gives -180, 1 gives 0 and 2 gives 180.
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
    // Centred at -220 with a height of 460, the list reaches from 10 down to -450 and so ends
    // above the buttons, whose top edge is at -500 + 32 = -468.
    SupporterList(root, -220);
    auto* templ = Cards::AddTeamCard(root, "SupporterBoxPrefab");
    templ->GetGameObject()->GetTransform()->SetLocalScale({kCardScale, kCardScale, 1.0f});
    UI::LayoutParts::Hidden(templ->GetGameObject());
    UI::LayoutParts::Button(root, "btnOneKey", "一键选择", "Label", 200, 64, -200, -500);
    UI::LayoutParts::Button(root, "btnArrange", "派遣", "Label", 200, 64, 0, -500);
    UI::LayoutParts::Button(root, "btnDetail", "成员", "Label", 200, 64, 200, -500);
    // Added after all children, so the component finds the complete tree from its first moment.
    return root->AddComponent<AssignGuildMission>();
}

}  // namespace Orvex::Guild::AssignGuildMissionLayout
