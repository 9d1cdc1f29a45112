// The main menu's reach to the guides: the trigger passes when it becomes active or inactive, the
// new-function check each time it is shown, and the set of systems whose notice has closed, which
// its buttons wait for. The guide feature installs it; none before.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Guide {

class IGuides {
public:
    virtual ~IGuides() = default;

    // GuideTriggerManager.OnMainMenuActive / OnMainMenuInactive.
    virtual void OnMainMenuActive() = 0;
    virtual void OnMainMenuInactive() = 0;
    // NewFunctionManager.CheckNewFunOnMainMenu.
    virtual void CheckNewFunOnMainMenu() = 0;
    // NewFunctionManager.SystemUnlockLocal: a button of a system waits for both this and the
    // player's unlocked set to hold its flag. Null while no manager runs.
    virtual const platform::rx::ReactiveProperty<std::int64_t>* SystemUnlockLocal() = 0;

    // The installed guides, or null. Main thread.
    static IGuides* Current();
    static void Install(std::shared_ptr<IGuides> guides);
};

}  // namespace Orvex::Guide
