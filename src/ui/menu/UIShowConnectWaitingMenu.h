// UIShowConnectWaitingMenu: shows the late part of the wait menu only once the menu has been active
// for 1.5 s.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

class UIShowConnectWaitingMenu : public platform::Behaviour {
public:
    UIShowConnectWaitingMenu() = default;
    UIShowConnectWaitingMenu(const UIShowConnectWaitingMenu& other)
        : platform::Behaviour(other), _delayActiveGo(other._delayActiveGo) {}
    PLATFORM_CLONABLE(UIShowConnectWaitingMenu)

    void OnEnable() override;
    void OnDisable() override;

    platform::WeakRef<platform::GameObject> _delayActiveGo;

private:
    platform::Routine ShowLate();
};

}  // namespace Orvex::UI
