// The store channel's login and payment SDK as the game reaches it: login (with a switch-account flag),
// explicit and Facebook logins, logout, guest state and binding, role reports, payment, the channel's
// own exit dialog, the floating toolbar and configuration values by key ("CenterAPI"). Results come
// through the listener (IChannelSdkListener). Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/IChannelSdkListener.h"
#include "platform/sdk/OrderInfo.h"
#include "platform/sdk/RoleInfo.h"
#include "platform/sdk/ToolBarPlace.h"

namespace platform::sdk {

class IChannelSdk {
public:
    virtual ~IChannelSdk() = default;

    // The listener must stay alive while set; set nullptr before it goes.
    virtual void SetListener(IChannelSdkListener* listener) = 0;
    // Answers onInitSuccess or onInitFailed.
    virtual void Init() = 0;

    // The channel type number, the channel name, the current channel user id ("" when none).
    virtual int Channel() const = 0;
    virtual std::string ChannelName() const = 0;
    virtual std::string UID() const = 0;

    // Answer onLoginSuccess (onSwitchAccountSuccess for a switch) or onLoginFailed.
    virtual void Login(bool isSwitchAccount) = 0;
    virtual void RealLogin() = 0;
    virtual void FacebookLogin() = 0;
    // The SDK picks up an earlier login by itself; ResumeFacebookLogin asks it to.
    virtual bool IsAutoLogin() const = 0;
    virtual void ResumeFacebookLogin() = 0;
    // Answers onLogoutSuccess.
    virtual void Logout() = 0;
    virtual bool IsLoginAsGuest() const = 0;
    // The account of this login result has been bound.
    virtual void OnBind(const LoginResult& result) = 0;

    virtual void CreateRole(const RoleInfo& role) = 0;
    virtual void EnterGame(const RoleInfo& role) = 0;
    virtual void UpdateRole(const RoleInfo& role) = 0;

    // Answers onPaySuccess, onPayFailed or onPayCancel.
    virtual void Pay(const OrderInfo& order, const RoleInfo& role) = 0;

    // The channel has an exit dialog of its own; Exit shows it (answering onExitSuccess), ExitGame ends
    // the application.
    virtual bool HasExitDialog() const = 0;
    virtual void Exit() = 0;
    virtual void ExitGame() = 0;

    virtual void ShowToolBar(ToolBarPlace place) = 0;
    virtual void HideToolBar() = 0;

    // A configuration value of the channel ("CenterAPI"); "" when it has none.
    virtual std::string GetConfig(std::string_view key) const = 0;
    // Channel functions by number (101, 102, 108: the channel's own pages).
    virtual bool IsSupportFunction(int functionId) const = 0;
    virtual void CallFunction(int functionId) = 0;
};

}  // namespace platform::sdk
