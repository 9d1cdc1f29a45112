/*
 * Switches tabs within groups held in one static map from group id to raw tab pointers. Start
 * files a tab under its group and wires its button; OnDestroy takes it out again, so the map keeps
 * no pointer to a destroyed tab. Taps, SetState and CheckGroup all end in SetTabState, which turns
 * the other tabs off before it updates this one's looks and objects and raises the event.
 */
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UITab.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::UI {
namespace {

// The current tab's picture, where its button would otherwise only grey as disabled (a greyed tab
// reads as locked, not as the page shown).
constexpr const char* kSelectedSprite = "tab_selected";

// A tab's own button is disabled while its page shows: its disabled look becomes the selected one,
// the selected picture at the button's own colour. A look of the tab's own (ModifyButton) or a
// button set up with a disabled picture keeps what it has.
void LookSelectedWhenDisabled(platform::ui::UiButton& button) {
    platform::GameObject* target = button.TweenTarget();
    auto* sprite = target != nullptr ? target->GetComponent<platform::ui::UiSprite>() : nullptr;
    if (sprite == nullptr || sprite->SpriteName().empty() || !button.DisabledSprite.empty())
        return;
    // A filled DisabledSprite also marks the button as done: the next call returns early, so this
    // can run at every state change without taking the selected picture for the normal one.
    button.NormalSprite = sprite->SpriteName();
    button.DisabledSprite = kSelectedSprite;
    button.DisabledColor = button.GetState() == platform::ui::UiButton::State::Disabled
                               ? button.DefaultColor()
                               : sprite->GetColor();
}

}  // namespace

// Buttons, labels, page objects and event handlers are not carried over. A copy only remembers
// that its source's button sat on the source's own object, and Start then looks for the button on
// the copy.
UITab::UITab(const UITab& other)
    : Flint::FlintBehaviour(other),
      _groupId(other._groupId),
      _active(other._active),
      ModifyButton(other.ModifyButton),
      ModifyLabel(other.ModifyLabel),
      ModifyObject(other.ModifyObject),
      _buttonOnSelf(other._buttonOnSelf || (other.TabButton && other.TabButton->GetGameObject() ==
                                                                   other.GetGameObject())) {}

void UITab::ReleaseButton() {
    TabButton = nullptr;
    _buttonOnSelf = false;
}

std::map<std::int32_t, std::vector<UITab*>>& UITab::TabsGroup() {
    static std::map<std::int32_t, std::vector<UITab*>> groups;
    return groups;
}

// Uses find, not the index operator, so asking about an unknown group adds no empty entry.
UITab* UITab::GetCurrentTab(std::int32_t groupId) {
    const auto found = TabsGroup().find(groupId);
    if (found == TabsGroup().end())
        return nullptr;
    for (UITab* tab : found->second)
        if (tab->_active)
            return tab;
    return nullptr;
}

// An active tab counts only while its own object is switched on. If A is active but hidden and B
// and C are shown, B, the first shown in the order of joining, is activated and A goes off. With
// no shown member nothing changes.
void UITab::CheckGroup(std::int32_t groupId) {
    const auto found = TabsGroup().find(groupId);
    if (found == TabsGroup().end())
        return;
    UITab* current = GetCurrentTab(groupId);
    if (current && current->GetGameObject()->ActiveSelf())
        return;
    for (UITab* tab : found->second) {
        if (tab->GetGameObject()->ActiveSelf()) {
            if (!tab->_active)
                tab->SetTabState(true);
            return;
        }
    }
}

void UITab::Start() {
    // The tab is filed under the id it has at this moment; SetGroupId changes the field alone and
    // does not move the entry.
    auto& members = TabsGroup()[_groupId];
    if (std::find(members.begin(), members.end(), this) == members.end())
        members.push_back(this);
    if (ModifyObject) {
        UI::Show(_attachedObject, _active);
        if (_active) {
            UI::Show(_hiddenObject, false);
            UI::Show(_showedObject, true);
        }
    }
    if (!TabButton && _buttonOnSelf)
        TabButton = GetGameObject()->GetComponent<platform::ui::UiButton>();
    // A tab made current by its screen's set-up, not by a state change, wears the look too.
    if (TabButton && !ModifyButton) {
        // Must come before the sprite is set below, since this call may be what fills
        // DisabledSprite.
        LookSelectedWhenDisabled(*TabButton);
        platform::GameObject* target = TabButton->TweenTarget();
        auto* sprite = target != nullptr ? target->GetComponent<platform::ui::UiSprite>() : nullptr;
        if (_active && sprite != nullptr && !TabButton->DisabledSprite.empty())
            sprite->SetSpriteName(TabButton->DisabledSprite);
    }
    if (TabButton) {
        platform::WeakRef<UITab> self = this;
        platform::ui::UiEventListener::Get(TabButton->GetGameObject())
            ->onClick.Replace([self](platform::GameObject*) {
                // A tap on the tab already active is ignored, so its event is not raised again.
                if (self && !self->_active)
                    self->SetTabState(true);
            });
    }
}

void UITab::OnDestroy() {
    const auto found = TabsGroup().find(_groupId);
    if (found != TabsGroup().end())
        std::erase(found->second, this);
}

void UITab::SetState(bool state, bool forceUpdate) {
    // With forceUpdate the whole switch runs even for an unchanged state, and OnValueChange is
    // raised again.
    if (state != _active || forceUpdate)
        SetTabState(state);
}

void UITab::SetTabState(bool value) {
    if (value) {
        const auto members = TabsGroup()[_groupId];  // a copy: handlers may change the group
        // The nested calls pass false and so skip this block: the recursion is one level deep. The
        // others' handlers hear false before this tab's hear true. Switching a tab off picks no
        // successor, so a group can be left without an active tab.
        for (UITab* other : members)
            if (other != this && other->_active)
                other->SetTabState(false);
    }
    _active = value;
    if (TabButton) {
        if (!ModifyButton)
            LookSelectedWhenDisabled(*TabButton);
        TabButton->SetIsEnabled(!value);
    }
    if (ModifyButton) {
        UI::Show(TabButton, !value);
        UI::Show(TargetButton, value);
    }
    if (ModifyLabel) {
        UI::Show(TabLabel, !value);
        UI::Show(TargetLabel, value);
    }
    if (ModifyObject) {
        if (_attachedObject) {
            // Panels are refreshed before the page is switched on.
            if (value)
                for (auto* panel :
                     _attachedObject->GetComponentsInChildren<platform::ui::UiPanel>(true))
                    panel->Refresh();
            _attachedObject->SetActive(value);
        }
        // Done on activation only; a tab going off leaves both objects as they are.
        if (value) {
            UI::Show(_hiddenObject, false);
            UI::Show(_showedObject, true);
        }
    }
    // Raised last, so handlers find the looks and objects already switched.
    OnValueChange.Invoke(value);
}

// Applies the present state at once, so a page may be attached before or after its tab becomes
// active.
void UITab::SetAttachedObject(platform::GameObject* go) {
    _attachedObject = go;
    if (ModifyObject && go)
        go->SetActive(_active);
}

void UITab::SetHiddenObject(platform::GameObject* go) {
    _hiddenObject = go;
    if (ModifyObject && go && _active)
        go->SetActive(false);
}

void UITab::SetShowedObject(platform::GameObject* go) {
    _showedObject = go;
    if (ModifyObject && go && _active)
        go->SetActive(true);
}

}  // namespace Orvex::UI
