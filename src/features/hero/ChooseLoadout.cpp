#include "features/hero/ChooseLoadout.h"

#include <utility>

#include "DataStructs/UserData.pb.h"
#include "platform/engine/Task.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"

namespace Orvex::Hero {

namespace {

std::uint32_t HeldOrZero(Data::UserData& user, std::uint32_t remembered) {
    if (remembered == 0)
        return 0;
    for (const auto& loadout : *user.BattleConfig()) {
        if (loadout && loadout->id() == remembered)
            return remembered;
    }
    return 0;
}

}  // namespace

platform::Routine ChooseLoadoutThenStart(std::uint32_t remembered,
                                         ConfigSelectMenu::Selected start) {
    auto& user = Data::UserData::Instance();
    if (user.BattleConfig()->Count() == 0) {
        start(0);
        co_return;
    }
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr)
        co_return;
    const std::uint32_t startId = HeldOrZero(user, remembered);
    // The chooser's rows are filled once it has opened: rows filled while it still opens show the
    // remembered loadout ticked but leave the choice unset, so a confirm would start loadout 0.
    platform::Task<ConfigSelectMenu*> open =
        global->PopMenuAwaitable<ConfigSelectMenu>(ConfigSelectMenu::MenuName);
    ConfigSelectMenu* chooser = co_await std::move(open);
    if (chooser == nullptr)
        co_return;
    chooser->InitMenu(startId, std::move(start));
}

}  // namespace Orvex::Hero
