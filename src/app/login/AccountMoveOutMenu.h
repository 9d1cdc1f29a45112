// AccountMoveOutMenu: the menu "AccountMoveOutMenu" that asks the account centre for a move code of
// this account and shows its id, password and validity date.
#pragma once

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"

namespace platform {
class GameObject;
namespace ui {
class UiLabel;
}
}  // namespace platform
namespace Orvex::Message {
class AccountMoveMsg;
}

namespace Orvex::App {

class AccountMoveOutMenu : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    static constexpr const char* MenuName = "AccountMoveOutMenu";

    static void Register();

    void Init();
    void StartMove();
    // Fills the labels from a reply, successful or not.
    void Show(const Orvex::Message::AccountMoveMsg& reply);

    platform::GameObject* _btnCancel = nullptr;
    platform::ui::UiLabel* _txtId = nullptr;
    platform::ui::UiLabel* _txtPassword = nullptr;
    platform::ui::UiLabel* _txtValidTime = nullptr;
};

}  // namespace Orvex::App
