/*
 * Keeps a program-wide list of enabled toggles, through which group members find each other.
 * Clicks, SetValue and Start all go through Set, which turns off the rest of the group, stores the
 * value, updates the sprite and then runs the change list.
 */
#include "platform/ui/UiToggle.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {
std::vector<UiToggle*>& Toggles() {
    static std::vector<UiToggle*> toggles;
    return toggles;
}
UiToggle* currentToggle = nullptr;
}  // namespace

// The start flags are not copied, so a clone goes through its own Start.
UiToggle::UiToggle(const UiToggle& other)
    : Behaviour(other),
      Group(other.Group),
      StartsActive(other.StartsActive),
      OptionCanBeNone(other.OptionCanBeNone),
      OnChange(other.OnChange),
      value_(other.value_) {
    activeSprite_.CopyFrom(other.activeSprite_, other.GetGameObject());
}

UiToggle::~UiToggle() {
    auto& list = Toggles();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (currentToggle == this)
        currentToggle = nullptr;
}

const std::vector<UiToggle*>& UiToggle::List() {
    return Toggles();
}

UiToggle* UiToggle::Current() {
    return currentToggle;
}

UiToggle* UiToggle::GetActiveToggle(int group) {
    for (UiToggle* t : Toggles()) {
        if (t->Group == group && t->value_)
            return t;
    }
    return nullptr;
}

void UiToggle::SetActiveSprite(UiWidget* widget) {
    activeSprite_.Set(widget);
    ShowState();
}

void UiToggle::ShowState() {
    if (UiWidget* sprite = ActiveSprite())
        sprite->SetAlpha(value_ ? 1.0f : 0.0f);
}

void UiToggle::Set(bool state, bool notify) {
    // Recorded even when the value stays the same: Set(false) before Start still overrules
    // StartsActive.
    if (!started_)
        setBeforeStart_ = true;
    if (state == value_)
        return;
    if (state && Group != 0) {
        // Works on a copy, because change lists run in this loop and may enable or disable
        // toggles, which alters the shared list. The others turn off before this one turns on.
        const std::vector<UiToggle*> others = Toggles();
        for (UiToggle* other : others) {
            if (other != this && other->Group == Group && other->value_)
                other->Set(false, notify);
        }
    }
    value_ = state;
    ShowState();
    if (!notify)
        return;
    // Kept so that a change made inside another toggle's list gives Current() back to that toggle.
    UiToggle* previous = currentToggle;
    currentToggle = this;
    const WeakRef<UiToggle> self(this);
    OnChange.Execute(state);
    currentToggle = self ? previous : nullptr;
}

void UiToggle::OnClick() {
    if (!IsActiveAndEnabled())
        return;
    if (OptionCanBeNone || !value_ || Group == 0)
        Set(!value_);
}

void UiToggle::Start() {
    if (started_)
        return;
    const bool chosen = setBeforeStart_;
    // Set before calling Set, which would otherwise record StartsActive as a choice made by code.
    started_ = true;
    if (!chosen)
        Set(StartsActive, true);
    // Needed when Set returned early on an unchanged value and so left the sprite's alpha alone.
    ShowState();
}

void UiToggle::OnEnable() {
    auto& list = Toggles();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void UiToggle::OnDisable() {
    auto& list = Toggles();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace platform::ui
