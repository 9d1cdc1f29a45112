// NewFunctionManager: announces each newly unlocked system that has a button once per player and
// device, with the notice menu "NewPlayMenu": five systems from the town's main menu, the treasure
// search from the main mode's battle HUD. A notice's flag is stored as shown before it displays;
// `SystemUnlockLocal` follows the stored set once each notice has closed, for the buttons that wait
// for it.
#pragma once

#include <cstdint>
#include <memory>

#include "data/progression/SystemUnlockType.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class Transform;
}

namespace Orvex::Guide {

class NewFunctionManager : public Flint::FlintSingleton<NewFunctionManager>,
                           public Flint::IManager {
public:
    static constexpr float NextCheckSeconds = 0.2f;

    NewFunctionManager() = default;

    // At every login: checks on each change of the unlocked set and of the main-menu and global
    // groups' menu depths (each once at once), then takes the stored shown set.
    void Init();
    void CheckNewFunOnMainMenu();
    // Two frames later, in the main mode with the battle HUD shown and its full-equipment hint
    // closed: the treasure-search notice, when due. Nothing without a battle HUD.
    void CheckNewFunOnBattle();
    bool CheckOneOnMainMenu(Config::SystemUnlockType flag);
    bool CheckOneOnBattleMenu(Config::SystemUnlockType flag);
    static platform::Transform* GetNewBtnByType(Config::SystemUnlockType flag);
    // At logout: the subscriptions end and the shown set reads 0.
    void ClearAndReset() override;

    platform::rx::ReactiveProperty<std::int64_t> SystemUnlockLocal{0};

    // While the login's pop-ups show one after another the town's notices wait: between two
    // pop-ups no menu is open for a moment, yet the next one is on its way. Releasing checks at once.
    void HoldTownNotices(bool held);
    bool TownNoticesHeld() const { return _held; }

    // A notice is being shown (chosen and not yet followed by its next check).
    bool NoticeRunning() const { return _noticeRunning; }

    void OnDestroy() override;

private:
    enum class Layout { Town, Battle };

    // Marks the flag shown and starts its notice; false when it is not due.
    bool Announce(Config::SystemUnlockType flag, Layout layout);
    platform::Routine Notice(Config::SystemUnlockType flag, Layout layout);
    platform::Routine DelayedBattleCheck();

    std::shared_ptr<platform::rx::CompositeDisposable> _disposables =
        std::make_shared<platform::rx::CompositeDisposable>();
    bool _noticeRunning = false;
    bool _held = false;
};

}  // namespace Orvex::Guide
