#include "features/social/chat/ChatRoomLayout.h"

#include "features/social/chat/ChatRoomSelecter.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Chat {

using platform::GameObject;
using UI::LayoutParts::Button;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Place;
using UI::LayoutParts::Sprite;

namespace {

constexpr int kRoomWidth = 300;
constexpr int kRoomHeight = 70;

GameObject* BuildRoomTemplate(GameObject* parent) {
    GameObject* templ = GameObject::Create("ChatRoomPrefab", parent);
    auto* room = templ->AddComponent<ChatRoom>();
    room->btnSubmit.Set(
        Button(templ, "btnSubmit", "", "caption", kRoomWidth - 10, kRoomHeight - 10, 0, 0));
    room->ChatRoomName.Set(Label(templ, "ChatRoomName", 200, 36, -30, 0, 24));
    // Free, busy, full.
    for (const char* mark : {"status_free", "status_busy", "status_full"}) {
        room->Status.emplace_back();
        room->Status.back().Set(
            Hidden(Sprite(templ, mark, mark, 24, 24, kRoomWidth / 2 - 30, 0)->GetGameObject()));
    }
    return Hidden(templ);
}

}  // namespace

ChatRoomSelecter* ChatRoomLayout::Build(GameObject* parent) {
    GameObject* root = GameObject::Create("ChatRoomSelecter", parent);
    auto* selecter = root->AddComponent<ChatRoomSelecter>();
    // The welcome line at the panel's top, left of its close button; the room button under it.
    selecter->WelcomeLabel.Set(Label(root, "WelcomeLabel", 560, 40, -30, 465, 20));
    auto* select = Button(root, "btnSelect", "", "btnSelectLabel", 220, 56, -220, 410);
    selecter->btnSelect.Set(select);
    selecter->btnSelectLabel.Set(
        select->GetGameObject()->Find("btnSelectLabel")->GetComponent<platform::ui::UiLabel>());

    // The open list hangs right below its button, so the button still reads the room it is in.
    // Its foot stays above the raid view's filter button.
    constexpr float kListTop = 410 - 56 / 2 - 1;
    constexpr float kListBottom = -272;
    constexpr float kListHeight = kListTop - kListBottom;
    constexpr float kListY = (kListTop + kListBottom) / 2;
    GameObject* list = GameObject::Create("SelectChannel", root);
    Place(list, -220, kListY);
    list->AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    Sprite(list, "Bg", "dialog_bg", kRoomWidth + 40, static_cast<int>(kListHeight), 0, 0);
    GameObject* gridObject = GameObject::Create("Grid", list);
    // The list covers the channel tabs under the button whole, its rooms starting clear of it.
    Place(gridObject, 0, 324 - kListY);
    auto* grid = gridObject->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(kRoomWidth, kRoomHeight);
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    selecter->Grid.Set(grid);
    selecter->SelectChannel.Set(Hidden(list));
    selecter->ChatRoomPrefab.Set(BuildRoomTemplate(root));
    return selecter;
}

}  // namespace Orvex::Chat
