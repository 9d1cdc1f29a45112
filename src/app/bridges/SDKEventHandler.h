// SDKEventHandler: the bridge between the channel SDK and the game: it starts the channel login and
// logout, hands a login result to the account-centre authentication (or, while a character is
// logged in, to the account binding), answers the SDK's logout and switch, and shows the exit flow.
#pragma once

#include <string>

#include "app/AppSeams.h"
#include "framework/FlintSingleton.h"
#include "platform/sdk/IChannelSdkListener.h"

namespace Orvex::App {

class SDKEventHandler : public Flint::FlintSingleton<SDKEventHandler>,
                        public platform::sdk::IChannelSdkListener,
                        public ISdkHandler {
public:
    static constexpr int BindSuccessTextId = 10916;   // "账号绑定成功"
    static constexpr int BindFailTextId = 10917;      // "账号绑定失败"
    static constexpr int ExitQuestionTextId = 10920;  // "是否要退出游戏？"

    int Channel() const;
    std::string ChannelName() const;
    const std::string& AccountPrefix() const { return _accountPrefix; }

    void Login(bool isSwitchAccount) override;
    void Logout();
    void Exit() override;
    bool IsLoginAsGuest() const;

    void onInitSuccess() override;
    void onInitFailed(const platform::sdk::ErrorInfo& error) override;
    void onLoginSuccess(const platform::sdk::LoginResult& result) override;
    void onSwitchAccountSuccess(const platform::sdk::LoginResult& result) override;
    void onLoginFailed(const platform::sdk::ErrorInfo& error) override;
    void onLogoutSuccess() override;

    void Start() override;
    void OnDestroy() override;

private:
    std::string _accountPrefix;
    bool exitDialogDisplayed = false;
};

}  // namespace Orvex::App
