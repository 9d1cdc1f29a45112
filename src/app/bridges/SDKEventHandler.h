// SDKEventHandler: the bridge between the channel SDK and the game: every SDK call the game makes
// (login, logout, role reports, payment, exit) and every callback the SDK makes, turned into game
// actions: the account-centre authentication (or, while a character is logged in, the account
// binding), logout, floating messages and the exit flow.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/AppSeams.h"
#include "framework/FlintSingleton.h"
#include "platform/sdk/IChannelSdkListener.h"

namespace platform::sdk {
struct RoleInfo;
}

namespace Orvex::App {

class SDKEventHandler : public Flint::FlintSingleton<SDKEventHandler>,
                        public platform::sdk::IChannelSdkListener,
                        public ISdkHandler {
public:
    static constexpr int BindSuccessTextId = 10916;   // "账号绑定成功"
    static constexpr int BindFailTextId = 10917;      // "账号绑定失败"
    static constexpr int ExitQuestionTextId = 10920;  // "是否要退出游戏？"
    static constexpr int PaySuccessTextId = 10278;  // "支付成功，产品将在20分钟内抵达至您的账户中"
    static constexpr int PayFailTextId = 10277;    // "支付失败！"
    static constexpr int PayCancelTextId = 10276;  // "订单已取消"
    // A failed channel login of the login chain is tried again after 2, 4, 8, 16 and 32 s.
    static constexpr int MaxLoginRetries = 5;

    int Channel() const;
    std::string UID() const;
    std::string ChannelName() const;
    const std::string& AccountPrefix() const { return _accountPrefix; }
    const std::string& SkuDetails() const { return _skuDetails; }
    void SetSkuDetails(std::string details) { _skuDetails = std::move(details); }
    int LoginRetries() const { return _loginRetries; }
    bool ExitDialogDisplayed() const { return exitDialogDisplayed; }

    // The auth button's login: starts the retry count afresh.
    void Login(bool isSwitchAccount) override;
    void RealLogin();
    void FacebookLogin();
    void Logout();
    void Exit() override;
    bool IsLoginAsGuest() const;
    void OnBind(const platform::sdk::LoginResult& result);
    void CreateRole(const platform::sdk::RoleInfo& role);
    void EnterGame(const platform::sdk::RoleInfo& role);
    void UpdateRole(const platform::sdk::RoleInfo& role);
    void Pay(std::uint32_t orderId, std::int32_t price, std::uint32_t goodId);
    void GameCenterLogin(bool autoLogin,
                         std::function<void(const platform::sdk::LoginResult&)> onLogin,
                         bool isGuestAutoLogin);
    void UpdateWebAnnounceURL(const std::string& url);

    void onInitSuccess() override;
    void onInitFailed(const platform::sdk::ErrorInfo& error) override;
    void onLoginSuccess(const platform::sdk::LoginResult& result) override;
    void onSwitchAccountSuccess(const platform::sdk::LoginResult& result) override;
    void onLoginFailed(const platform::sdk::ErrorInfo& error) override;
    void onLogoutSuccess() override;
    void onPaySuccess(const platform::sdk::PayResult& result) override;
    void onPayFailed(const platform::sdk::PayResult& result) override;
    void onPayCancel(const platform::sdk::PayResult& result) override;

    void Start() override;
    void OnDestroy() override;

private:
    void StartLogin(bool isSwitchAccount);
    platform::Routine RetryLogin(float seconds);

    std::string _accountPrefix;
    std::string _skuDetails;
    bool exitDialogDisplayed = false;
    int _loginRetries = 0;
};

}  // namespace Orvex::App
