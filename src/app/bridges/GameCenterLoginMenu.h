// GameCenterLoginMenu: the menu "GameCenterLoginMenu" of the game-centre login: guest, game-centre
// (also Google Play) and Facebook buttons, and the automatic login the way the player used last.
#pragma once

#include <functional>

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"
#include "platform/engine/WeakRef.h"
#include "platform/sdk/LoginResult.h"

namespace platform {
class GameObject;
namespace ui {
class UiLabel;
}
}  // namespace platform

namespace Orvex::App {

class GameCenterLoginMenu : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    static constexpr const char* MenuName = "GameCenterLoginMenu";
    static constexpr const char* LAST_LOGIN_TYPE = "LAST_LOGIN_TYPE";
    static constexpr int GuestFallbackTextId = 10442;  // "以游客身份登录"
    static constexpr int LoggingInTextId = 10443;      // "登录中"
    enum LoginType { None = 0, Guest = 1, Facebook = 2, GameCenter = 3 };

    // Makes the menu openable by the fallback menus.
    static void Register();

    void Init(bool isAutoLogin, std::function<void(const platform::sdk::LoginResult&)> onLogin,
              bool isGuestAutoLogin);
    void LoginAsGuest();
    void LoginGameCenter();
    void LoginFacebook();
    // The operating system's game-centre sign-in result.
    void HandleAuthenticated(bool success);
    virtual void ShowLoadingText();

    platform::GameObject* _btnGuest = nullptr;
    platform::GameObject* _btnGameCenter = nullptr;
    platform::GameObject* _btnGooglePlay = nullptr;
    platform::GameObject* _btnFacebook = nullptr;
    platform::ui::UiLabel* _txtInfo = nullptr;
    platform::ui::UiLabel* _titileTxt = nullptr;
    platform::GameObject* _mask = nullptr;

private:
    void OnLogining();
    void Finish(const platform::sdk::LoginResult& result);

    std::function<void(const platform::sdk::LoginResult&)> _onLogin;
};

}  // namespace Orvex::App
