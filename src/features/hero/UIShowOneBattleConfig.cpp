/*
 * Fills one row of the loadout chooser, finding its label, icon and toggle by child name at each
 * call, so no widget pointer is stored that could go stale.
 */
#include "features/hero/UIShowOneBattleConfig.h"

#include "features/hero/LoadoutEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Hero {
namespace {}  // namespace

platform::ui::UiLabel* UIShowOneBattleConfig::DescriptionText() const {
    return UI::PartAt<platform::ui::UiLabel>(GetGameObject(), "DescriptionText");
}

platform::ui::UiSprite* UIShowOneBattleConfig::DescriptionIcon() const {
    return UI::PartAt<platform::ui::UiSprite>(GetGameObject(), "DescriptionIcon");
}

platform::ui::UiToggle* UIShowOneBattleConfig::SelectToggle() const {
    return UI::PartAt<platform::ui::UiToggle>(GetGameObject(), "SelectToggle");
}

// A missing label or icon is skipped and the other one is still set.
void UIShowOneBattleConfig::Show(const std::string& spriteName, const std::string& content) {
    if (auto* label = DescriptionText())
        label->SetText(content);
    if (auto* icon = DescriptionIcon())
        icon->SetSpriteName(spriteName);
}

// Hands the whole row object to LoadoutEntries, not just its toggle.
void UIShowOneBattleConfig::SetIsEnabled(bool enabled) {
    LoadoutEntries::SetEnabled(GetGameObject(), enabled);
}

}  // namespace Orvex::Hero
