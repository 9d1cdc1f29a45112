// What the HTTP call policy needs of the menus: the wait menu, the expired-login notice, the
// failed-connection hint and the logout. The menu framework implements it over its common
// confirmation dialog; until then (and in tests) a recorder stands in.
#pragma once

#include <functional>
#include <string>

namespace Orvex::Net {

class IRestCallUi {
public:
    virtual ~IRestCallUi() = default;

    // The wait menu "ConnectWaitingMenu" (unmanaged, global group). Show comes once interactive
    // requests have stayed unanswered for the wait menu's delay; Hide when the last one is answered.
    virtual void ShowWaitMenu() = 0;
    virtual void HideWaitMenu() = 0;

    // "Whethermenu" (managed, global group) as a one-button notice with the text of `textId`; the
    // button closes it, then runs `onConfirm`.
    virtual void ShowNetConnectionFailed(int textId, std::function<void()> onConfirm) = 0;

    // "WhetherMenu" (managed, base menu manager) as the two-button hint: text 10872, right button
    // 10871 closes it and runs `onConfirm`, left button 10399 (also the back key) closes it and runs
    // `onCancel`.
    virtual void ShowNetConnectionHint(std::function<void()> onConfirm,
                                       std::function<void()> onCancel) = 0;

    // The application's logout (it returns at once; the logout runs as a routine).
    virtual void Logout() = 0;

    // Told what failed (the address and the error) before the hint or a notice asks the player to
    // go on; a run with nobody to answer them ends there.
    virtual void CallFailed(const std::string& reason) { (void)reason; }
};

}  // namespace Orvex::Net
