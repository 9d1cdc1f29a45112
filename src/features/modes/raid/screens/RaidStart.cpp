/*
 * Takes the player from a raid screen into a battle and turns a chosen loadout id into the data to
 * fight with. A coroutine waits for the loading menu, hands the caller's start function a callback
 * that feeds that menu, and then closes the raid menu if it is open. Run puts such a coroutine on
 * the main runner.
 */
#include "features/modes/raid/screens/RaidStart.h"

#include <string>
#include <utility>

#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "features/modes/raid/screens/RaidMenuLogic.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Raid::RaidStart {

platform::Routine WithLoadingMenu(std::function<void(Progress)> start) {
    App::MapLoadingMenu* loading = nullptr;
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        platform::Task<platform::GameObject*> open =
            menus->PopMenu(App::MenuGroup::Global, "LoadingMenu2", true);
        platform::GameObject* opened = co_await std::move(open);
        loading = opened != nullptr ? opened->GetComponent<App::MapLoadingMenu>() : nullptr;
    }
    // Stays empty without a loading menu, so start has to test it before calling: calling an empty
    // std::function throws.
    Progress progress;
    if (loading != nullptr) {
        loading->InitMenu(true);
        // Weak, since the loading menu may be gone while progress is still being reported.
        platform::WeakRef<App::MapLoadingMenu> screen(loading);
        progress = [screen](float p) {
            if (App::MapLoadingMenu* m = screen.Get())
                m->OnProgress(p);
        };
    }
    start(std::move(progress));
    if (auto* main = UI::MainMenuUIGroupManager::Instance())
        if (RaidMenuLogic* menu = main->getMenu<RaidMenuLogic>())
            menu->unpopMe();
}

void Run(platform::Routine routine) {
    platform::RoutineRunner::Main().StartCoroutine(std::move(routine));
}

std::shared_ptr<Data::DbSimpleUserData> Loadout(std::uint32_t& id) {
    auto& user = Data::UserData::Instance();
    if (id != 0) {
        for (const auto& saved : *user.BattleConfig()) {
            if (saved && saved->id() == id)
                return saved;
        }
        Flint::FlintLog::LogWarning("raid loadout " + std::to_string(id) +
                                    " is not saved: the current equipment is used");
        // Written back to the caller, so that what it sends on matches the data returned: with
        // loadouts 3 and 5 saved, id 7 ends as 0.
        id = 0;
    }
    return user.GetDefaultDbSimpleUserData();
}

}  // namespace Orvex::Raid::RaidStart
