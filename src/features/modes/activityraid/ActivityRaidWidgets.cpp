/*
 * Helpers for the raid pages' challenge flow, built on the main menu group's singleton. Each
 * function that uses the group or one of its menus checks for null first and then does nothing or
 * returns an empty result. The longest one chains the ticket dialog, the purchase and the loadout
 * choice, and stops at the first step that fails.
 */
#include "features/modes/activityraid/ActivityRaidWidgets.h"

#include <utility>

#include "features/activities/ActivityRaidMenuBase.h"
#include "features/modes/activityraid/BossRaidPages.h"
#include "features/hero/ConfigSelectMenu.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::ActivityRaid {

void SetEnabledIf(platform::ui::UiButton* button, bool enabled) {
    if (button != nullptr)
        button->SetIsEnabled(enabled);
}

void CloseActivityRaidMenu() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr)
        return;
    if (auto* menu = main->getMenu<Activities::ActivityRaidMenuBase>())
        menu->unpopMe();
}

platform::GameObject* OpenSingleBossViewHolder() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* menu = main != nullptr ? main->getMenu<Activities::ActivityRaidMenuBase>() : nullptr;
    if (menu == nullptr)
        return nullptr;
    // By name: a page finds its parts only once started, its holder is there before.
    for (Activities::IActivityRaid* panel : menu->_raidBehaviours)
        if (auto* boss = dynamic_cast<SingleBossBase*>(panel))
            return boss->GetGameObject()->Find("viewHolder");
    return nullptr;
}

// An empty result means stop, while a held 0 means go on without a saved loadout, so callers must
// test the optional itself and not its value.
platform::Task<std::optional<std::uint32_t>> TakeAttemptAndLoadout(
    std::int32_t attempts, std::int32_t ticketType, std::int32_t buyDaily,
    std::function<platform::Task<bool>()> buy) {
    if (attempts <= 0) {
        auto* main = UI::MainMenuUIGroupManager::Instance();
        if (main == nullptr)
            co_return std::nullopt;
        platform::Task<bool> asked =
            UI::MenuBaseExtensions::ShowBuyTicket(*main, ticketType, buyDaily);
        if (!co_await std::move(asked))
            co_return std::nullopt;
        // Reached only once the dialog was accepted. `buy` must hold a callable whenever
        // `attempts` can be 0 or less; with attempts left it is never called.
        platform::Task<bool> bought = buy();
        if (!co_await std::move(bought))
            co_return std::nullopt;
    }
    if (Data::UserData::Instance().BattleConfig()->Count() == 0)
        co_return 0u;
    // Fetched anew, since the dialog and the purchase may have suspended this coroutine for a
    // while and the group can have changed meanwhile.
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr)
        co_return std::nullopt;
    Hero::ConfigSelectMenu* chooser =
        main->popMenuImmediate<Hero::ConfigSelectMenu>(Hero::ConfigSelectMenu::MenuName, true);
    if (chooser == nullptr)
        co_return std::nullopt;
    platform::Task<std::int32_t> picked = chooser->InitMenuAsync(0);
    const std::int32_t id = co_await std::move(picked);
    // -1 is the chooser's answer for no pick; it must be caught before the cast below, which would
    // turn it into 4294967295.
    if (id == -1)
        co_return std::nullopt;
    co_return static_cast<std::uint32_t>(id);
}

}  // namespace Orvex::ActivityRaid
