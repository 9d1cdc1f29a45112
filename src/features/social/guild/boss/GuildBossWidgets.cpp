/*
 * Gives the boss screens sprite changes that tolerate a missing widget, escaped player text, and a
 * way to start a routine on an object that outlasts the screen.
 */
#include "features/social/guild/boss/GuildBossWidgets.h"

#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/UIManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Guild::BossWidgets {

void SetSprite(platform::ui::UiSprite* sprite, std::string_view name) {
    if (sprite != nullptr)
        sprite->SetSpriteName(std::string(name));
}

void SetSprite(platform::GameObject* root, const std::string& path, std::string_view name) {
    // The overload above takes care of a look-up that yields null.
    SetSprite(UI::PartAt<platform::ui::UiSprite>(root, path), name);
}

std::string PlayerText(std::string_view text) {
    return UI::NewUIText::EscapeMarkup(text);
}

void RunOnBase(platform::Routine routine, platform::Behaviour* fallback) {
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(std::move(routine));
    else if (fallback != nullptr)
        fallback->StartCoroutine(std::move(routine));
}

}  // namespace Orvex::Guild::BossWidgets
