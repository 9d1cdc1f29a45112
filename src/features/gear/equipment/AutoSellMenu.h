// AutoSellMenu: the equipment screen's panel of idle auto-sell switches, one per equipment rank
// (switch i for rank i + 1). A click flips the player's flag in memory and its tick; the player's
// settings store is written when the panel hides. Nothing is sent: the flags travel with the next
// idle reward request and idle battle report.
#pragma once

#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace Orvex::Equipment {

class AutoSellMenu : public Flint::FlintBehaviour {
public:
    AutoSellMenu() = default;
    AutoSellMenu(const AutoSellMenu& other);
    PLATFORM_CLONABLE(AutoSellMenu)

    // Set in the panel's template, in rank order; switches beyond the five ranks stay unwired.
    std::vector<platform::ui::ChildRef<platform::GameObject>> FilterCollider;
    std::vector<platform::ui::ChildRef<platform::GameObject>> FilterMark;

    // Shows the ticks of the stored flags and makes each switch's click flip its rank; called
    // again, it reads the ticks anew and replaces the handlers.
    void InitOnHookSettings();

    void OnDisable() override;

private:
    bool _initialised = false;
};

}  // namespace Orvex::Equipment
