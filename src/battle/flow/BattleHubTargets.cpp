/*
 * Directs the battle's calls on the hub's bars and town to the object in one shared slot. Current
 * picks that object or, when the slot is empty, a static base object whose setters do nothing and
 * whose queries answer false or null.
 */
#include "battle/flow/BattleHubTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleHubTargets>& Slot() {
    static std::shared_ptr<BattleHubTargets> installed;
    return installed;
}

}  // namespace

void BattleHubTargets::ShowMainMenuButton(bool) {}
void BattleHubTargets::ShowAsMainOrBattle(bool) {}
void BattleHubTargets::ShowUlmarchButtons(bool) {}
void BattleHubTargets::ClearTownLeftovers() {}

bool BattleHubTargets::MainMenuOnTop() {
    return false;
}

platform::Routine BattleHubTargets::PopUpBar() {
    return {};
}

bool BattleHubTargets::MagicBookPressed() {
    // False tells the battle that no book was opened, so it opens the plot book itself.
    return false;
}

platform::Transform* BattleHubTargets::MagicBookButton() {
    // There is no button to point at, so callers have to check for null before using the
    // transform.
    return nullptr;
}

void BattleHubTargets::ShowMagicBookButton(bool) {}

BattleHubTargets& BattleHubTargets::Current() {
    static BattleHubTargets standIn;
    return Slot() ? *Slot() : standIn;
}

void BattleHubTargets::Install(std::shared_ptr<BattleHubTargets> targets) {
    Slot() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleHubTargets, BattleHubTargets::Current(),
                   ("hub", false, ShowMainMenuButton, ShowAsMainOrBattle, ShowUlmarchButtons,
                    ClearTownLeftovers, MainMenuOnTop, PopUpBar, MagicBookPressed, MagicBookButton,
                    ShowMagicBookButton));

}  // namespace Orvex::Data
