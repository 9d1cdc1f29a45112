#include "features/hero/UIShowOneBattleConfig.h"

#include "features/hero/LoadoutEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"

namespace Orvex::Hero {
namespace {

template <class T>
T* Named(const platform::GameObject* row, const char* name) {
    platform::GameObject* go = row->Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

platform::ui::UiLabel* UIShowOneBattleConfig::DescriptionText() const {
    return Named<platform::ui::UiLabel>(GetGameObject(), "DescriptionText");
}

platform::ui::UiSprite* UIShowOneBattleConfig::DescriptionIcon() const {
    return Named<platform::ui::UiSprite>(GetGameObject(), "DescriptionIcon");
}

platform::ui::UiToggle* UIShowOneBattleConfig::SelectToggle() const {
    return Named<platform::ui::UiToggle>(GetGameObject(), "SelectToggle");
}

void UIShowOneBattleConfig::Show(const std::string& spriteName, const std::string& content) {
    if (auto* label = DescriptionText())
        label->SetText(content);
    if (auto* icon = DescriptionIcon())
        icon->SetSpriteName(spriteName);
}

void UIShowOneBattleConfig::SetIsEnabled(bool enabled) {
    LoadoutEntries::SetEnabled(GetGameObject(), enabled);
}

}  // namespace Orvex::Hero
