// RestCallUi: the HTTP call policy's menus over the real dialogs: the wait menu
// "ConnectWaitingMenu" (unmanaged, kept once opened), the one-button notice and the
// retry-or-logout hint on "WhetherMenu", and the application's logout.
#pragma once

#include <functional>

#include "net/IRestCallUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

class RestCallUi : public Net::IRestCallUi {
public:
    explicit RestCallUi(std::function<void()> logout);

    void ShowWaitMenu() override;
    void HideWaitMenu() override;
    void ShowNetConnectionFailed(int textId, std::function<void()> onConfirm) override;
    void ShowNetConnectionHint(std::function<void()> onConfirm,
                               std::function<void()> onCancel) override;
    void Logout() override;

    platform::GameObject* WaitingMenu() const { return _waitingMenu.Get(); }

private:
    std::function<void()> _logout;
    platform::WeakRef<platform::GameObject> _waitingMenu;
};

}  // namespace Orvex::UI
