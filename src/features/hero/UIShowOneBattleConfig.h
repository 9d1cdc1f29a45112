// UIShowOneBattleConfig: a toggle row of the loadout chooser: the loadout's name and artifact icon,
// the toggle of group 1 that chooses it, and its id. The widgets are the row's children
// "DescriptionText", "DescriptionIcon" and "SelectToggle", so a copy of the template finds its own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
class UiToggle;
}  // namespace platform::ui

namespace Orvex::Hero {

class UIShowOneBattleConfig : public platform::Behaviour {
public:
    static constexpr int ToggleGroup = 1;

    UIShowOneBattleConfig() = default;
    UIShowOneBattleConfig(const UIShowOneBattleConfig& other) = default;
    PLATFORM_CLONABLE(UIShowOneBattleConfig)

    platform::ui::UiLabel* DescriptionText() const;
    platform::ui::UiSprite* DescriptionIcon() const;
    platform::ui::UiToggle* SelectToggle() const;

    // The icon's sprite name and the label's text, as given.
    void Show(const std::string& spriteName, const std::string& content);
    void SetIsEnabled(bool enabled);

    std::uint32_t Id = 0;
};

}  // namespace Orvex::Hero
