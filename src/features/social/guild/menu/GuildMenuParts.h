// Small widget helpers of the guild menu's management and promotion pages: children by path,
// shown state, click handlers, grid layout and the floating refusal texts.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"

namespace Orvex::Guild::MenuParts {

template <class T>
T* Find(platform::GameObject* root, const std::string& path) {
    platform::GameObject* go = root != nullptr ? root->Find(path) : nullptr;
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

inline void SetShown(platform::GameObject* go, bool shown) {
    if (go != nullptr)
        go->SetActive(shown);
}

inline void OnPress(platform::GameObject* go, std::function<void()> action) {
    if (go != nullptr)
        platform::ui::UiEventListener::Get(go)->onClick.Replace(
            [action = std::move(action)](platform::GameObject*) { action(); });
}

inline void Relayout(platform::GameObject* grid) {
    if (auto* g = grid != nullptr ? grid->GetComponent<platform::ui::UiGrid>() : nullptr)
        g->Reposition();
}

// A floating bar with a language text, or with a formatted one.
void Float(std::int32_t text);
void FloatFormatted(std::int32_t text, const std::string& arg);

}  // namespace Orvex::Guild::MenuParts
