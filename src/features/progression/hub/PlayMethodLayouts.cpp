// The layouts of the two side-mode lists on the 720 x 1560 UI root: a title, the scroll view with
// one card per mode (background, name, progress, attempts, the attempts caption and the bonus
// badge), the more-below arrow and the return button.
#include "features/progression/hub/HubFeature.h"

#include "features/progression/hub/PlayMethodMenu.h"
#include "features/modes/trial/TrialMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

constexpr int kCardHeight = 210;
constexpr int kViewHeight = 1050;

struct Entry {
    const char* Key;
    const char* Caption;
    std::int64_t UnlockId;
    const char* Badge;  // null: none
};

constexpr Entry kGeneral[] = {
    {"monster", "怪兽狂欢", 8, nullptr},         {"dai", "试炼", 9, "_doubleTrail"},
    {"pvp", "决斗", 10, "_doubleDuel"},          {"raid", "突袭", 14, nullptr},
    {"testtower", "试练塔", 23, "_doubleTower"}, {"guildEntrance", "公会首领", 17, nullptr},
};

constexpr Entry kGuild[] = {
    {"guild", "公会首领", 17, nullptr},
    {"guildvs", "公会对战", 17, nullptr},
    {"monster", "怪兽狂欢", 8, nullptr},
};

void Card(GameObject* grid, const Entry& entry, int index) {
    GameObject* card = Child(grid, entry.Key, 0, static_cast<float>(-index * kCardHeight));
    // The card's own object takes the clicks: its name is the mode's key.
    auto* area = card->AddComponent<platform::ui::UiWidget>();
    area->SetDimensions(640, 190);
    UiTools::AddWidgetCollider(card);
    // The cards fill the view: a finger drags the list by them to reach the cards below.
    card->AddComponent<platform::ui::UiDragScrollView>();
    Sprite(card, "Bg", "play_method_card", 640, 190, 0, 0)->SetDepth(1);
    Label(card, "Name", 300, 44, -140, 50, 32)->SetText(entry.Caption);
    Label(card, "progress", 560, 36, 0, -10, 22);
    // The count right after its caption: centred in their boxes, a "0" stood far from its words.
    auto* surplus = Label(card, "Surplus", 160, 32, -200, -60, 22);
    surplus->SetText("剩余次数");
    surplus->SetAlignment(platform::ui::TextAlignment::Right);
    Label(card, "remainning", 300, 32, 40, -60, 22)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    if (entry.Badge != nullptr)
        Hidden(Sprite(card, entry.Badge, "double_badge", 80, 80, 260, 50)->GetGameObject());
}

template <class Menu, std::size_t N>
void BuildList(GameObject& root, Menu& menu, const char* title, const Entry (&entries)[N]) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Background", "menu_bg", 720, 1560, 0, 0)->SetDepth(0);
    Label(&root, "Title", 400, 50, 0, 680, 36)->SetText(title);
    GameObject* view = Child(&root, "Sv", 0, 40);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(21);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 680, kViewHeight});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    GameObject* grid = Child(view, "Grid", 0, kViewHeight / 2 - kCardHeight / 2);
    auto* layout = grid->AddComponent<platform::ui::UiGrid>();
    layout->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    layout->SetCellSize(640, kCardHeight);
    for (std::size_t i = 0; i < N; ++i) {
        Card(grid, entries[i], static_cast<int>(i));
        menu._unlockTypeList.push_back(entries[i].UnlockId);
    }
    Hidden(Sprite(&root, PlayMethodList::BtnArrow, "arrow_down", 60, 40, 0, -520)->GetGameObject());
    GameObject* back = Sprite(&root, "return", "btn_back", 80, 80, 300, -620)->GetGameObject();
    UiTools::AddWidgetCollider(back);
}

}  // namespace

void HubFeature::RegisterPlayMethodMenus() {
    ORVEX_MENU(PlayMethodMenuLogic::MenuName, PlayMethodMenuLogic,
               [](GameObject& root, PlayMethodMenuLogic& menu) {
                   BuildList(root, menu, "玩法", kGeneral);
               });
    ORVEX_MENU(
        PlayMethod2Menu::MenuName, PlayMethod2Menu,
        [](GameObject& root, PlayMethod2Menu& menu) { BuildList(root, menu, "公会玩法", kGuild); });
    Trial::TrialMenuLogic::Register();
}

}  // namespace Orvex::Hub
