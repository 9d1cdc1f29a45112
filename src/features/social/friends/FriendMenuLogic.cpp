/*
 * Collects the tabs and pages by object name, wires them up on start and then moves between pages
 * as toggles change. A toggle's change ends in ShowTab, which reads the tab's number from its name
 * and uses it as a position in both BtnTabs and Layers, so the two lists must stay in the same
 * order as the names. _currentTabIndex remembers the tab being shown and lets ShowTab drop a
 * repeated selection. The player card is one object made in onStart and reused by OpenCard; it
 * lives beside the menu rather than under it, so closing and destroying the menu have to deal with
 * it separately.
 */
#include "features/social/friends/FriendMenuLogic.h"

#include <charconv>
#include <string>

#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendMenuItem.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "features/social/friends/FriendRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Friends {
namespace {

using platform::GameObject;

// from_chars leaves index as it was when the name does not start with a number, so "3" gives 3 and
// "Tab" gives -1, which ShowTab ignores.
std::int32_t TabIndex(const platform::ui::UiToggle* toggle) {
    const std::string& name = toggle->GetGameObject()->Name();
    std::int32_t index = -1;
    std::from_chars(name.data(), name.data() + name.size(), index);
    return index;
}

}  // namespace

void FriendMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    BtnTabs.clear();
    Layers.clear();
    for (int i = 0; i < 5; ++i) {
        const std::string name = std::to_string(i);
        if (GameObject* tab = root->Find("Tabs/" + name))
            if (auto* toggle = tab->GetComponent<platform::ui::UiToggle>())
                BtnTabs.push_back(toggle);
        if (GameObject* page = root->Find("center/layer/" + name))
            if (auto* layer = page->GetComponent<FriendMenuLayer>())
                Layers.push_back(layer);
    }
    BtnRefresh = root->Find("btnRefresh");
    if (GameObject* label = root->Find("FollowerLimit"))
        FollowerLimit = label->GetComponent<platform::ui::UiLabel>();
}

void FriendMenuLogic::onStart() {
    UI::MenuBase::onStart();
    GameObject* root = GetGameObject();
    // Pages may be active in the prefab; switching them all off first leaves ShowTab to turn on
    // the chosen one.
    for (FriendMenuLayer* layer : Layers)
        layer->GetGameObject()->SetActive(false);
    UI::ShowAt(root, "center", true);
    UI::ShowAt(root, "center/layer", true);

    platform::WeakRef<FriendMenuLogic> self = this;
    const auto prefab = platform::Resources::Load<platform::Prefab>("UI/FriendInfo");
    if (GameObject* card = prefab ? prefab->Instantiate() : nullptr) {
        card->SetName(FriendInfoMenuLogic::ForFriendMenu);
        // Parented to the menu's own parent, so the card does not vanish when the menu's object is
        // switched off.
        card->GetTransform()->SetParent(root->GetTransform()->Parent(), false);
        card->GetTransform()->SetLocalScale({1, 1, 1});
        card->SetActive(false);
        _friendInfoMenu = card->GetComponent<FriendInfoMenuLogic>();
        if (_friendInfoMenu) {
            _friendInfoMenu->CloseAndDestroy = false;
            // Holds the menu weakly because the card is a separate object; once the menu is gone
            // the close handler does nothing.
            _friendInfoMenu->BtnCloseClicked = [self] {
                if (self)
                    self->GetGameObject()->SetActive(true);
            };
        }
    }
    // The unselected look, "Label" shown and "txt" hidden, which ShowTab inverts for the chosen
    // tab.
    for (auto* tab : BtnTabs) {
        UI::ShowAt(tab->GetGameObject(), "Label", true);
        UI::ShowAt(tab->GetGameObject(), "txt", false);
    }
    _subscriptions.Add(
        Data::UserData::Instance().TotalFollowers()->Subscribe([self](std::int32_t n) {
            // With 12 players followed the label reads "12/50". Prefabs without the label leave
            // FollowerLimit null.
            if (self && self->FollowerLimit != nullptr)
                self->FollowerLimit->SetText(std::to_string(n) + "/" +
                                             std::to_string(FollowerLimitTotal));
        }));
    for (FriendMenuLayer* layer : Layers) {
        layer->Layer_ItemIconClickedEvent = [self](FriendMenuItem* cell) {
            if (self)
                self->OpenCard(cell);
        };
    }
    for (auto* tab : BtnTabs) {
        platform::WeakRef<platform::ui::UiToggle> toggle = tab;
        // A toggle that was just switched off returns at once, so a tab change is handled by the
        // one switched on. The page shown comes from the group's active toggle, not from the one
        // that fired.
        const auto changed = [self, toggle] {
            if (!self || !toggle || !toggle->Value())
                return;
            auto* active = platform::ui::UiToggle::GetActiveToggle(kTabGroup);
            if (active != nullptr)
                self->ShowTab(active);
        };
        tab->OnChange.Add(changed);
        // Run once by hand so that a tab already on at start shows its page without waiting for a
        // change. Several calls that find the same active tab are harmless, since ShowTab returns
        // when the index is unchanged.
        changed();
    }
}

void FriendMenuLogic::OpenCard(FriendMenuItem* cell) {
    if (cell == nullptr || !_friendInfoMenu)
        return;
    const std::uint32_t id = cell->FriendID();
    if (Data::GameManager::AllFriendData().contains(id)) {
        _friendInfoMenu->Init(id, 0);
        return;
    }
    // The reply may come after the card is destroyed, hence the weak reference. The summary passed
    // to the callback is not used: GetOnePlayerSimpleData files it in the cache under id, and the
    // card is opened by id as in the cached case.
    platform::WeakRef<FriendInfoMenuLogic> card = _friendInfoMenu;
    if (auto* rest = Net::OXRestClient::Instance())
        Friends::GetOnePlayerSimpleData(*rest, id, [card, id](const Data::SimpleUserData*) {
            if (card)
                card->Init(id, 0);
        });
}

// Going from tab 0 to tab 3 of five: tab 0 gets "Label" back, tab 3 shows "txt", the refresh
// button is hidden because 3 is not 4, pages 0, 1, 2 and 4 go off, page 3 is initialised and
// switched on, and as 3 equals 5 - 2 it also gets Items_OnEnable.
void FriendMenuLogic::ShowTab(platform::ui::UiToggle* toggle) {
    if (toggle == nullptr)
        return;
    const std::int32_t index = TabIndex(toggle);
    if (index == _currentTabIndex || index < 0)
        return;
    // On the first call the index is still -1 and there is no earlier tab to restore.
    if (_currentTabIndex >= 0 && _currentTabIndex < static_cast<std::int32_t>(BtnTabs.size())) {
        UI::ShowAt(BtnTabs[static_cast<std::size_t>(_currentTabIndex)]->GetGameObject(), "Label",
                   true);
        UI::ShowAt(BtnTabs[static_cast<std::size_t>(_currentTabIndex)]->GetGameObject(), "txt",
                   false);
    }
    _currentTabIndex = index;
    UI::ShowAt(toggle->GetGameObject(), "Label", false);
    UI::ShowAt(toggle->GetGameObject(), "txt", true);
    if (BtnRefresh != nullptr)
        BtnRefresh->SetActive(index == static_cast<std::int32_t>(BtnTabs.size()) - 1);
    for (std::size_t i = 0; i < Layers.size(); ++i) {
        FriendMenuLayer* layer = Layers[i];
        if (static_cast<std::int32_t>(i) != index) {
            layer->GetGameObject()->SetActive(false);
            continue;
        }
        // Init comes before SetActive, so the page has been given its index when its enabling code
        // runs.
        layer->Init(index);
        layer->GetGameObject()->SetActive(true);
        if (index == static_cast<std::int32_t>(Layers.size()) - 2)
            layer->Items_OnEnable();
    }
}

void FriendMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    if (btn->Name() == "btnBack")
        unpopMe();
    else
        Flint::FlintLog::Log("FriendMenu button " + btn->Name());
}

void FriendMenuLogic::unpopMe(bool cached) {
    // Hiding the menu would leave the card on screen, as it is not a child of the menu.
    if (_friendInfoMenu)
        _friendInfoMenu->GetGameObject()->SetActive(false);
    UI::MenuBase::unpopMe(cached);
}

void FriendMenuLogic::OnDestroy() {
    _subscriptions.Dispose();
    // The card does not go with the menu's hierarchy, so it is destroyed here explicitly.
    if (_friendInfoMenu)
        GameObject::Destroy(_friendInfoMenu->GetGameObject());
    _friendInfoMenu.Reset();
}

}  // namespace Orvex::Friends
