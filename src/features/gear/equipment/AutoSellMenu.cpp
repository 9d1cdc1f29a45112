/*
 * Ties each switch to its tick and its stored flag by one shared index, so the order of
 * FilterCollider and FilterMark decides which rank a click flips. InitOnHookSettings reads the
 * flags and installs the handlers; OnDisable saves only once that has run.
 */
#include "features/gear/equipment/AutoSellMenu.h"

#include <algorithm>

#include "framework/ChildRefList.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "state/local/LocalSettings.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {

using Data::LocalSettings;

AutoSellMenu::AutoSellMenu(const AutoSellMenu& other)
    : Flint::FlintBehaviour(other),
      FilterCollider(Flint::ChildRefList<platform::GameObject>::Copy(other.FilterCollider,
                                                                     other.GetGameObject())),
      FilterMark(Flint::ChildRefList<platform::GameObject>::Copy(other.FilterMark,
                                                                 other.GetGameObject())) {}

void AutoSellMenu::InitOnHookSettings() {
    _initialised = true;
    LocalSettings& settings = LocalSettings::Instance();
    const auto flags = settings.AutoSellFlags();
    platform::GameObject* self = GetGameObject();
    // The shorter list sets the limit: six switches over five flags wire i = 0 to 4 and leave the
    // sixth without a handler.
    const std::size_t wired = std::min(FilterCollider.size(), flags.size());
    for (std::size_t i = 0; i < wired; ++i) {
        if (i < FilterMark.size())
            UI::Show(FilterMark[i].Get(self), flags[i]);
        // The handler outlives this call, so it keeps the index by value and the panel weakly.
        platform::WeakRef<AutoSellMenu> menu = this;
        platform::ui::UiEventListener::ReplaceClick(FilterCollider[i].Get(self), [menu, i] {
            if (!menu)
                return;
            // The tick is drawn from the flip's result, not from the flags read above.
            const bool on = LocalSettings::Instance().FlipAutoSell(i);
            if (i < menu->FilterMark.size())
                UI::Show(menu->FilterMark[i].Get(menu->GetGameObject()), on);
        });
    }
}

void AutoSellMenu::OnDisable() {
    // Only a panel that showed the flags has anything of its own to write.
    if (_initialised && LocalSettings::IsLoaded())
        LocalSettings::Instance().Save();
}

}  // namespace Orvex::Equipment
