/*
 * Starts a timer whenever the menu is enabled and stops it on disable, so the delayed object
 * appears only after an unbroken 1.5 s.
 */
#include "ui/menu/UIShowConnectWaitingMenu.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::UI {

void UIShowConnectWaitingMenu::OnEnable() {
    StartCoroutine(ShowLate());
}

void UIShowConnectWaitingMenu::OnDisable() {
    // Without this, a menu closed after 1 s could still have a pending wait that switches the
    // object on.
    StopAllCoroutines();
    if (_delayActiveGo)
        _delayActiveGo->SetActive(false);
}

platform::Routine UIShowConnectWaitingMenu::ShowLate() {
    co_await platform::WaitForSeconds{1.5f};
    if (_delayActiveGo)
        _delayActiveGo->SetActive(true);
}

}  // namespace Orvex::UI
