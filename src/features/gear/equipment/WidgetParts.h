// The small steps the equipment widgets share over their optional template parts: a part may be
// absent (null), and every step on an absent part does nothing.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Equipment::Parts {

inline void Show(platform::GameObject* go, bool shown) {
    if (go)
        go->SetActive(shown);
}
inline void Show(const platform::Component* part, bool shown) {
    if (part)
        part->GetGameObject()->SetActive(shown);
}
inline void SetText(platform::ui::UiLabel* label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

}  // namespace Orvex::Equipment::Parts
