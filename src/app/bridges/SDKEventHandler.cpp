/*
 * Passes the game's calls on to the channel SDK and turns the SDK's callbacks into game actions.
 * Start makes this object the SDK's listener and the handler in AppSeams; OnDestroy withdraws it
 * from both. A login leaves through StartLogin and comes back as onLoginSuccess or onLoginFailed,
 * where the login chain's character id decides the meaning: 0 is a login, anything else an account
 * binding. Login, the two callbacks and the delayed RetryLogin share one retry count.
 */
#include "app/bridges/SDKEventHandler.h"

#include <algorithm>
#include <cctype>

#include "app/AppManager.h"
#include "app/AppText.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/GameCenterBindingMenu.h"
#include "app/bridges/GameCenterLoginMenu.h"
#include "app/bridges/GameLogManager.h"
#include "app/bridges/ILoginChain.h"
#include "app/bridges/SdkRoleInfo.h"
#include "app/bridges/WebviewManager.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/sdk/IChannelSdk.h"
#include "platform/sdk/Sdk.h"
#include "state/model/UserData.h"

namespace Orvex::App {

namespace {

platform::sdk::IChannelSdk& ChannelSdk() {
    return platform::sdk::Sdk::Channel();
}

void LogSdk(const std::string& line) {
    Flint::FlintLog::Log(line, Flint::FlintLogType::SDK);
}
void LogSdkError(const std::string& line) {
    Flint::FlintLog::LogError(line, Flint::FlintLogType::SDK);
}

// Closes the menu of that kind when one is open.
template <class Menu>
void CloseOpen() {
    if (auto* menu = platform::GameObject::FindObjectOfType<Menu>())
        BridgeUi::Close(menu->GetGameObject());
}

// Runs an SDK call; the SDK's failures are logged and the report dropped.
template <class Call>
void Guarded(const char* what, Call call) {
    // The caller gets no sign of a failure, so code after a guarded call runs either way. Only
    // exceptions derived from std::exception stop here.
    try {
        call();
    } catch (const std::exception& e) {
        LogSdkError(std::string(what) + " failed: " + e.what());
    }
}

}  // namespace

int SDKEventHandler::Channel() const {
    return ChannelSdk().Channel();
}
std::string SDKEventHandler::UID() const {
    return ChannelSdk().UID();
}
std::string SDKEventHandler::ChannelName() const {
    return ChannelSdk().ChannelName();
}
bool SDKEventHandler::IsLoginAsGuest() const {
    return ChannelSdk().IsLoginAsGuest();
}

void SDKEventHandler::Start() {
    // Set before Init, so that a result reported during Init already finds its listener.
    ChannelSdk().SetListener(this);
    Guarded("SDK init", [] { ChannelSdk().Init(); });
    AppSeams::Current().SdkHandler = this;
}

void SDKEventHandler::OnDestroy() {
    ChannelSdk().SetListener(nullptr);
    // Clears the seam only while it still points here; a handler that has since taken the place
    // keeps it.
    if (AppSeams::Current().SdkHandler == this)
        AppSeams::Current().SdkHandler = nullptr;
}

void SDKEventHandler::Login(bool isSwitchAccount) {
    _loginRetries = 0;
    StartLogin(isSwitchAccount);
}

// Shared by Login and RetryLogin. A retry must come here directly: through Login it would reset
// the count, and the retries would have no end.
void SDKEventHandler::StartLogin(bool isSwitchAccount) {
    LogSdk("SDK Login start.");
    Guarded("SDK login", [isSwitchAccount] { ChannelSdk().Login(isSwitchAccount); });
}

void SDKEventHandler::RealLogin() {
    Guarded("SDK login", [] { ChannelSdk().RealLogin(); });
}
void SDKEventHandler::FacebookLogin() {
    Guarded("SDK Facebook login", [] { ChannelSdk().FacebookLogin(); });
}
void SDKEventHandler::Logout() {
    Guarded("SDK logout", [] { ChannelSdk().Logout(); });
}
void SDKEventHandler::OnBind(const platform::sdk::LoginResult& result) {
    Guarded("SDK bind report", [&result] { ChannelSdk().OnBind(result); });
}

void SDKEventHandler::CreateRole(const platform::sdk::RoleInfo& role) {
    LogSdk("report role creation to the SDK");
    Guarded("SDK role creation report", [&role] { ChannelSdk().CreateRole(role); });
}
void SDKEventHandler::EnterGame(const platform::sdk::RoleInfo& role) {
    LogSdk("report game entry to the SDK");
    Guarded("SDK game entry report", [&role] { ChannelSdk().EnterGame(role); });
}
void SDKEventHandler::UpdateRole(const platform::sdk::RoleInfo& role) {
    Guarded("SDK role update report", [&role] { ChannelSdk().UpdateRole(role); });
}

void SDKEventHandler::Pay(std::uint32_t orderId, std::int32_t price, std::uint32_t goodId) {
    platform::sdk::OrderInfo order;
    try {
        order = AppManager::GenerateOrderInfo(goodId, orderId, price);
    } catch (const std::exception& e) {
        // A good no table sells starts no payment.
        Flint::FlintLog::LogError(std::string("SDK payment: ") + e.what());
        return;
    }
    // The role's server fields come from the login chain: server 7 gives both the id "7" and the
    // name "7".
    const platform::sdk::RoleInfo role = SdkRoleInfo::ToSDKRoleInfo(
        Orvex::Data::UserData::Instance(), LoginChain::Current().ServerId());
    Guarded("SDK payment", [&] { ChannelSdk().Pay(order, role); });
}

void SDKEventHandler::GameCenterLogin(
    bool autoLogin, std::function<void(const platform::sdk::LoginResult&)> onLogin,
    bool isGuestAutoLogin) {
    IAppMenus* menus = AppSeams::Current().Menus;
    if (menus == nullptr) {
        AppSeams::Skipped(GameCenterLoginMenu::MenuName, "the game-centre login");
        return;
    }
    // The method returns without waiting for the menu. As parameters, the menus pointer and the
    // callback live in the coroutine's frame, which captures of this temporary lambda would not.
    [](IAppMenus* m, bool autoLogin, std::function<void(const platform::sdk::LoginResult&)> onLogin,
       bool guest) -> platform::Task<void> {
        platform::GameObject* menu =
            co_await m->PopMenu(MenuGroup::Global, GameCenterLoginMenu::MenuName, true);
        // Without a menu the coroutine ends here and onLogin is not called.
        if (menu == nullptr)
            co_return;
        if (auto* logic = menu->GetComponent<GameCenterLoginMenu>())
            logic->Init(autoLogin, std::move(onLogin), guest);
    }(menus, autoLogin, std::move(onLogin), isGuestAutoLogin);
}

void SDKEventHandler::UpdateWebAnnounceURL(const std::string& url) {
    WebviewManager::Url = url;
}

// An SDK with its own exit dialog takes over completely; otherwise the game asks through its own
// dialog.
void SDKEventHandler::Exit() {
    if (ChannelSdk().HasExitDialog()) {
        Guarded("SDK exit", [] { ChannelSdk().Exit(); });
        return;
    }
    IDialogs* dialogs = AppSeams::Current().Dialogs;
    if (dialogs == nullptr) {
        AppSeams::Skipped("WhetherMenu", "the exit question");
        return;
    }
    // A second Exit while the question is open closes it instead of asking again, so the call
    // works as a toggle.
    if (exitDialogDisplayed) {
        exitDialogDisplayed = false;
        dialogs->CloseWhether();
        return;
    }
    exitDialogDisplayed = true;
    platform::WeakRef<SDKEventHandler> self(this);
    [](platform::WeakRef<SDKEventHandler> me, IDialogs* d) -> platform::Task<void> {
        const bool yes =
            co_await d->AskWhether(AppText::Get(ExitQuestionTextId, "是否要退出游戏？"));
        // The handler may be gone by the time the player answers. Only the flag needs it; the
        // answer is still carried out and the dialog closed.
        if (auto* handler = me.Get())
            handler->exitDialogDisplayed = false;
        if (yes)
            Guarded("SDK exit", [] { ChannelSdk().ExitGame(); });
        d->CloseWhether();
    }(self, dialogs);
}

void SDKEventHandler::onInitSuccess() {
    LogSdk("SDK Init succeed.");
    // Guarded, so a failing tool bar does not keep analytics from being opened.
    Guarded("SDK tool bar",
            [] { ChannelSdk().ShowToolBar(platform::sdk::ToolBarPlace::TopRight); });
    GameLogManager::OpenAnalytics(true);
}

void SDKEventHandler::onInitFailed(const platform::sdk::ErrorInfo& error) {
    LogSdkError(error.message);
}

void SDKEventHandler::onLoginSuccess(const platform::sdk::LoginResult& result) {
    // A success ends the series of failures, so a later one waits 2 s again.
    _loginRetries = 0;
    LogSdk("ChannelType: " + std::to_string(Channel()));
    LogSdk("Uid: " + result.uid);
    LogSdk("Account prefix: " + result.accountPrefix);
    // all_of is true for an empty range, so "" counts as blank just like "  ", and both are
    // replaced by the channel name. The unsigned char parameter matters, because isspace is
    // undefined for negative char values.
    const bool blank = std::all_of(result.accountPrefix.begin(), result.accountPrefix.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    _accountPrefix = blank ? ChannelName() : result.accountPrefix;
    ILoginChain& chain = LoginChain::Current();
    // Read once, before SDKAuth or BindAccount runs, so both tests below follow the same path.
    const bool bind = chain.LoginCharacterId() != 0;
    if (!bind) {
        chain.SDKAuth(result.uid, result.token, std::to_string(Channel()), ChannelName(),
                      _accountPrefix);
    }
    CloseOpen<GameCenterLoginMenu>();
    if (!bind)
        return;
    platform::WeakRef<SDKEventHandler> self(this);
    // The callback may run after this method has returned, so it holds its own copy of result and
    // a weak reference to the handler. If the handler is gone, the SDK gets no bind report but the
    // player still sees the message.
    chain.BindAccount(result.uid, result.token, std::to_string(Channel()), ChannelName(),
                      [self, result](bool success) {
                          if (!success)
                              return;
                          if (auto* me = self.Get())
                              me->OnBind(result);
                          BridgeUi::Float(BindSuccessTextId, "账号绑定成功");
                      });
    // Closes without consulting the outcome, which reaches the player through the callback's
    // message.
    CloseOpen<GameCenterBindingMenu>();
}

void SDKEventHandler::onSwitchAccountSuccess(const platform::sdk::LoginResult& result) {
    // The auth face after a logout logs in as an account switch; with nobody logged in the switched
    // account is the login chain's, else the game logs out of the old account.
    if (LoginChain::Current().LoginCharacterId() == 0) {
        onLoginSuccess(result);
        return;
    }
    LoginChain::Current().Logout();
}

void SDKEventHandler::onLoginFailed(const platform::sdk::ErrorInfo& error) {
    LogSdkError(error.message);
    // With a character logged in, the failure belongs to a binding: the player is told and nothing
    // is retried.
    if (LoginChain::Current().LoginCharacterId() != 0) {
        BridgeUi::Float(BindFailTextId, "账号绑定失败");
        CloseOpen<GameCenterBindingMenu>();
        return;
    }
    // A channel that keeps failing would be asked again without end; back off, then leave it to
    // the auth button.
    if (_loginRetries >= MaxLoginRetries) {
        // Reached on the sixth failure in a row: the count is then 5, and the message adds the
        // first attempt to report 6.
        LogSdkError("SDK login failed " + std::to_string(_loginRetries + 1) +
                    " times; waiting for the auth button");
        return;
    }
    // Taken before the count goes up: count 0 gives 2 << 0 = 2 s and count 4 gives 2 << 4 = 32 s.
    // Incrementing first would start at 4 s.
    const float delay = static_cast<float>(2 << _loginRetries);
    ++_loginRetries;
    StartCoroutine(RetryLogin(delay));
}

platform::Routine SDKEventHandler::RetryLogin(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    // A retry goes out as a plain login, not as an account switch.
    StartLogin(false);
}

void SDKEventHandler::onLogoutSuccess() {
    LoginChain::Current().LogOutRoutine();
}

// Only tells the player; no goods are credited in this callback.
void SDKEventHandler::onPaySuccess(const platform::sdk::PayResult&) {
    BridgeUi::Float(PaySuccessTextId, "支付成功，产品将在20分钟内抵达至您的账户中");
}
void SDKEventHandler::onPayFailed(const platform::sdk::PayResult&) {
    BridgeUi::Float(PayFailTextId, "支付失败！");
}
void SDKEventHandler::onPayCancel(const platform::sdk::PayResult&) {
    BridgeUi::Float(PayCancelTextId, "订单已取消");
    // Of the three payment results, only a cancellation is passed on to GameLogManager here.
    GameLogManager::OnChargeCancel();
}

}  // namespace Orvex::App
