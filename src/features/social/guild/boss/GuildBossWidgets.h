// Small widget steps shared by the guild boss screens: showing an object, the label or sprite of a
// named child, a text set on a label that may be absent, and the base menu group's routine runner.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace platform {
class Behaviour;
}

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Guild::BossWidgets {

inline void Show(platform::GameObject* go, bool shown) {
    if (go != nullptr)
        go->SetActive(shown);
}

template <class T>
T* Part(platform::GameObject* root, const std::string& path) {
    platform::GameObject* go = root != nullptr ? root->Find(path) : nullptr;
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

void SetText(platform::ui::UiLabel* label, std::string_view text);
void SetText(platform::GameObject* root, const std::string& path, std::string_view text);
void SetSprite(platform::ui::UiSprite* sprite, std::string_view name);
void SetSprite(platform::GameObject* root, const std::string& path, std::string_view name);
// Player text shown as written: markup escaped.
std::string PlayerText(std::string_view text);

// On the base menu group's object, so it ends even when `fallback` is hidden; on `fallback`
// without a base group.
void RunOnBase(platform::Routine routine, platform::Behaviour* fallback);

}  // namespace Orvex::Guild::BossWidgets
