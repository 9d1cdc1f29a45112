// GameCenterBindingMenu: the menu "GameCenterBindingMenu" through which a guest binds the account to
// a real channel account; the channel's answer reaches SDKEventHandler, which binds and closes it.
#pragma once

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"

namespace platform {
class GameObject;
namespace ui {
class UiLabel;
}
}  // namespace platform

namespace Orvex::App {

class GameCenterBindingMenu : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    static constexpr const char* MenuName = "GameCenterBindingMenu";
    static constexpr int BindingTextId = 10919;  // "绑定中"

    static void Register();

    void Init();
    void Binding();
    void HandleAuthenticated(bool success);
    virtual void ShowLoadingText();

    platform::GameObject* _btnCancel = nullptr;
    platform::GameObject* _btnBindIos = nullptr;
    platform::GameObject* _btnBindGoogle = nullptr;
    platform::ui::UiLabel* _txtInfo = nullptr;
};

}  // namespace Orvex::App
