/*
 * Shows a list of notices as one tab button each and puts the chosen one's text into two labels.
 * ShowAnnounce copies the list and rebuilds the buttons; a toggled tab reaches OnUIToggle, which
 * publishes the matching notice, or none, through _selectedAnnounce to ShowSelected. Awake makes
 * that last link, so it has to run before a list is shown. ShowAnnounceAsync waits on _hide, which
 * Hide completes. The free functions at the end request such a list.
 */
#include "features/progression/hub/CenterAnnouncePannelLogic.h"

#include <string>
#include <utility>

#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "platform/base/NumberParse.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Hub {

void CenterAnnouncePannelLogic::Awake() {
    // The callback holds a weak reference, so a selection published after the panel is gone
    // touches nothing.
    platform::WeakRef<CenterAnnouncePannelLogic> self(this);
    _selectedAnnounce
        .Subscribe([self](const std::optional<Data::AnnouncementProto>& selected) {
            if (CenterAnnouncePannelLogic* me = self.Get())
                me->ShowSelected(selected);
        })
        .AddTo(this);
}

void CenterAnnouncePannelLogic::ShowSelected(
    const std::optional<Data::AnnouncementProto>& selected) {
    if (TitleLabel != nullptr)
        TitleLabel->SetText(selected ? UI::NewUIText::EscapeMarkup(selected->subtitle())
                                     : UI::TranslationManager::GetTransResultById(NoNoticeText));
    if (ContentLabel != nullptr)
        ContentLabel->SetText(selected ? UI::NewUIText::EscapeMarkup(selected->contents())
                                       : std::string());
}

platform::Task<bool> CenterAnnouncePannelLogic::ShowAnnounceAsync(
    const Message::AnnouncementMsg* currentMsg) {
    // The task is taken before the panel opens: Hide empties _hide, and no task could be read from
    // it afterwards.
    _hide.emplace();
    platform::Task<bool> hidden = _hide->Task();
    ShowAnnounce(currentMsg);
    co_return co_await hidden;
}

void CenterAnnouncePannelLogic::ShowAnnounce(const Message::AnnouncementMsg* currentMsg) {
    if (currentMsg == nullptr)
        return;
    // Kept as a copy, because tab toggles read the list after the caller's message may be gone.
    _currentMsg = *currentMsg;
    if (MenuLayer != nullptr)
        MenuLayer->SetActive(true);
    if (btnPrefab != nullptr)
        btnPrefab->SetActive(false);
    if (Grid == nullptr || btnPrefab == nullptr)
        return;
    platform::Transform* grid = Grid->GetTransform();
    // Ends only because DestroyImmediate removes the child at once; with a deferred destroy the
    // count would never fall.
    while (grid->ChildCount() > 0)
        platform::GameObject::DestroyImmediate(grid->GetChild(0)->GetGameObject());
    auto& tabs = UI::UITab::TabsGroup()[TabGroup];
    platform::WeakRef<CenterAnnouncePannelLogic> self(this);
    for (int i = 0; i < _currentMsg.announcements_size(); ++i) {
        platform::GameObject* button = platform::GameObject::Instantiate(btnPrefab);
        // The name carries the notice's index: the third button is "2", and OnUIToggle parses it
        // back.
        button->SetName(std::to_string(i));
        if (auto* label = button->GetComponentInChildren<platform::ui::UiLabel>(true))
            label->SetText(UI::NewUIText::EscapeMarkup(_currentMsg.announcements(i).title()));
        button->SetActive(true);
        if (auto* tab = button->GetComponent<UI::UITab>()) {
            tab->SetGroupId(TabGroup);
            tab->OnValueChange.Subscribe([self](bool value) {
                if (CenterAnnouncePannelLogic* me = self.Get())
                    me->OnUIToggle(value);
            });
            // Known to its group at once, so that the group's check below can pick it.
            tabs.push_back(tab);
        }
        Grid->AddChild(button->GetTransform());
        button->GetTransform()->SetLocalScale({1, 1, 1});
    }
    Grid->Reposition();
    UI::UITab::CheckGroup(TabGroup);
}

void CenterAnnouncePannelLogic::OnUIToggle(bool value) {
    if (!value)
        return;
    UI::UITab* active = UI::UITab::GetCurrentTab(TabGroup);
    // With three notices, an active tab named "1" publishes the second; "3", a non-number or no
    // active tab publishes nullopt, and ShowSelected falls back to the NoNoticeText title and
    // blank content.
    int index = -1;
    if (active == nullptr ||
        !platform::NumberParse::TryParse(active->GetGameObject()->Name(), index) || index < 0 ||
        index >= _currentMsg.announcements_size()) {
        _selectedAnnounce.OnNext(std::nullopt);
        return;
    }
    _selectedAnnounce.OnNext(_currentMsg.announcements(index));
}

void CenterAnnouncePannelLogic::Hide() {
    if (MenuLayer != nullptr)
        MenuLayer->SetActive(false);
    // Emptied once completed, so a further Hide, or one that nobody awaits, has nothing to
    // complete.
    if (_hide) {
        _hide->TrySetResult(false);
        _hide.reset();
    }
}

namespace CenterAnnounce {

void Get(Net::OXRestClient& rest, std::function<void(const Message::AnnouncementMsg&)> callback) {
    Net::RestRequest<Message::AnnouncementMsg> request("Announce", "Get");
    Net::CallWith<Message::AnnouncementMsg>(
        rest, std::move(request),
        {.Settled =
             [callback = std::move(callback)](const Message::AnnouncementMsg& reply) {
                 // An empty callback is allowed: the reply is then dropped.
                 if (callback)
                     callback(reply);
             }},
        true, {}, &rest.center());
}

// The client is held by reference across the await, so it must outlive the task.
platform::Task<Message::AnnouncementMsg> GetAsync(Net::OXRestClient& rest) {
    Net::RestRequest<Message::AnnouncementMsg> request("Announce", "Get");
    const Net::ReplyPolicy<Message::AnnouncementMsg> policy{};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy, true, &rest.center());
}

}  // namespace CenterAnnounce

}  // namespace Orvex::Hub
