// Small widget helpers of the guild menu's management and promotion pages (look-ups and show are the
// screen kit's): click handlers, grid layout and the floating refusal texts.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Guild::MenuParts {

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
