/*
 * Turns the call policy's requests into menus, on the base menu manager or, for the failure
 * notice, through WhetherMenu. The wait menu is kept and switched on and off, while a dialog is
 * asked for anew on each call.
 */
#include "ui/popups/RestCallUi.h"

#include <utility>

#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::UI {

RestCallUi::RestCallUi(std::function<void()> logout) : _logout(std::move(logout)) {
    PopupMenus::RegisterAll();
}

void RestCallUi::ShowWaitMenu() {
    // The weak reference tests false before the first opening and again once the object is
    // destroyed, so both cases open the menu. With no base manager nothing shows, and the next
    // call tries again.
    if (!_waitingMenu) {
        if (UIManager* base = UIManager::BaseInstance())
            _waitingMenu = base->popMenuImmediate("ConnectWaitingMenu", false);
    }
    if (_waitingMenu)
        _waitingMenu->SetActive(true);
}

void RestCallUi::HideWaitMenu() {
    if (_waitingMenu)
        _waitingMenu->SetActive(false);
}

void RestCallUi::ShowNetConnectionFailed(int textId, std::function<void()> onConfirm) {
    WhetherMenu::PopNetConnectionFailed(TranslationManager::GetTransResultById(textId),
                                        std::move(onConfirm));
}

void RestCallUi::ShowNetConnectionHint(std::function<void()> onConfirm,
                                       std::function<void()> onCancel) {
    UIManager* base = UIManager::BaseInstance();
    if (auto* dialog = base ? base->popMenuImmediate<WhetherMenu>("WhetherMenu", true) : nullptr)
        dialog->ShowNetConnectionHint(std::move(onConfirm), std::move(onCancel));
}

void RestCallUi::Logout() {
    if (_logout)
        _logout();
    else
        PopupSeams::Skipped("Logout");
}

}  // namespace Orvex::UI
