// The raid screens' small widget steps (look-ups and texts come from the screen kit): steps that
// skip a missing widget, a reward item, a copied tab and a lined-up centre.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/FindPart.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::UI {
class ItemBox;
class UIJointCenter;
class UITab;
}  // namespace Orvex::UI

namespace Orvex::Raid::RaidWidgets {

// Replaces the click handlers of `button` (skipped when missing) with `onClick`.
void OnClick(const platform::WeakRef<platform::GameObject>& button, std::function<void()> onClick);
void SetEnabled(const platform::WeakRef<platform::GameObject>& button, bool enabled);

// Shows the item box with the item; an item the tables lack leaves the box hidden (logged).
void ShowItem(UI::ItemBox& box, std::uint32_t itemId);
// A copied tab keeps no button: its child "Button" becomes it. The tab joins its group at once, so
// that activating a tab before the tabs' start still turns the others off.
void BindTab(UI::UITab& tab);
// The active widgets among the children of the centre's object are what it lines up.
void CenterChildren(UI::UIJointCenter& center);

}  // namespace Orvex::Raid::RaidWidgets
