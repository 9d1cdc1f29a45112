/*
 * Shows another player's cached summary on a card, puts the player's 3D model beside it and sends
 * the follow request. Init stores the target and the closing callback before it looks the summary
 * up, so the card can still be closed and reported when nothing was cached. The model is shown by
 * a coroutine on the base UI manager; unpopMe hides it again and then tells the opener.
 */
#include "features/social/friends/FollowMenu.h"

#include <utility>

#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendRecords.h"
#include "Messages/CommonMsg.pb.h"
#include "features/social/friends/FriendRequests.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Friends {

// A label found once is kept by name; a miss is not stored, so a label that appears later is still
// found on the next call.
platform::ui::UiLabel* FollowMenu::Label(platform::GameObject* root, const std::string& name) {
    if (auto found = _labelCache.find(name); found != _labelCache.end())
        return found->second;
    platform::GameObject* go = root ? root->Find(name) : nullptr;
    auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    if (label)
        _labelCache.emplace(name, label);
    return label;
}

void FollowMenu::SetText(platform::GameObject* root, const std::vector<std::string>& names,
                         const std::vector<std::string>& values) {
    // Stops at the shorter list: with seven names and six values the last label keeps its text. A
    // name without a label is skipped.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (platform::ui::UiLabel* label = Label(root, names[i]))
            label->SetText(values[i]);
}

void FollowMenu::Init(std::shared_ptr<Data::UserData> target, std::function<void()> menuClosed) {
    _userdata = std::move(target);
    _targetId = _userdata ? _userdata->ID()->Value() : 0;
    _menuClosed = std::move(menuClosed);
    const auto& all = Data::GameManager::AllFriendData();
    const auto found = all.find(_targetId);
    if (found == all.end() || !found->second)
        return;  // the caller owes the summary; an empty card beats a crash
    const Data::SimpleUserData& d = *found->second;
    // Name and mood are typed by players and are escaped so that they cannot act as label markup.
    SetText(GetGameObject(), {"_name", "_lv", "_rank", "_id", "_atk", "_progress", "_mood"},
            {UI::NewUIText::EscapeMarkup(d.name()), std::to_string(d.level()),
             std::to_string(d.rank()), std::to_string(d.id()), std::to_string(d.combatpoint()),
             FriendInfoMenuLogic::FloorProgress(d.floor()), UI::NewUIText::EscapeMarkup(d.mood())});
    if (platform::GameObject* icon = GetGameObject()->Find("_icon"))
        if (auto* sprite = icon->GetComponent<platform::ui::UiSprite>();
            sprite && !d.avatar().empty())
            sprite->SetSpriteName(d.avatar());
    if (auto* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(ShowCharacterView());
}

platform::Routine FollowMenu::ShowCharacterView() {
    platform::WeakRef<FollowMenu> self(this);
    platform::GameObject* holder = GetGameObject()->Find("viewHolder");
    platform::GameObject* scale = holder ? holder->Find("scale") : nullptr;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (scale && global && _userdata)
        global->ShowPlayerView(scale->GetTransform(), _userdata->ToSimpleData());
    co_await platform::NextFrame();
}

void FollowMenu::OnBtnClick(platform::GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (!btn)
        return;
    if (btn->Name() == "btnClose") {
        unpopMe();
    } else if (btn->Name() == "btnFollow") {
        auto* rest = Net::OXRestClient::Instance();
        if (!rest)
            return;
        platform::WeakRef<FollowMenu> self(this);
        // The reply may come after the card is gone, hence the weak reference. A refused follow
        // leaves the card open.
        Friends::Get(*rest, _targetId, FriendRecords::ActFollow, "1",
                     [self](const Message::CommonMsg& r) {
                         if (r.success() && self)
                             self->unpopMe();
                     });
    }
}

// The base closes the menu first and the callback runs last, so the opener is told only after the
// model has been hidden.
void FollowMenu::unpopMe(bool cached) {
    UI::MenuBase::unpopMe(cached);
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
        global->HidePlayerView();
    if (_menuClosed)
        _menuClosed();
}

}  // namespace Orvex::Friends
