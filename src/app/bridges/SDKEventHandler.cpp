#include "app/bridges/SDKEventHandler.h"

#include <algorithm>
#include <cctype>

#include "Messages/LoginMsg.Proto.pb.h"
#include "app/AppManager.h"
#include "app/AppText.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogType.h"
#include "net/OXRestClient.h"
#include "platform/sdk/IChannelSdk.h"
#include "platform/sdk/Sdk.h"

namespace Orvex::App {

namespace {
platform::sdk::IChannelSdk& ChannelSdk() {
    return platform::sdk::Sdk::Channel();
}
}  // namespace

int SDKEventHandler::Channel() const {
    return ChannelSdk().Channel();
}
std::string SDKEventHandler::ChannelName() const {
    return ChannelSdk().ChannelName();
}
bool SDKEventHandler::IsLoginAsGuest() const {
    return ChannelSdk().IsLoginAsGuest();
}

void SDKEventHandler::Start() {
    ChannelSdk().SetListener(this);
    ChannelSdk().Init();
    AppSeams::Current().SdkHandler = this;
}

void SDKEventHandler::OnDestroy() {
    ChannelSdk().SetListener(nullptr);
    if (AppSeams::Current().SdkHandler == this)
        AppSeams::Current().SdkHandler = nullptr;
}

void SDKEventHandler::Login(bool isSwitchAccount) {
    Flint::FlintLog::Log("SDK Login start.", Flint::FlintLogType::SDK);
    ChannelSdk().Login(isSwitchAccount);
}

void SDKEventHandler::Logout() {
    ChannelSdk().Logout();
}

void SDKEventHandler::Exit() {
    if (ChannelSdk().HasExitDialog()) {
        ChannelSdk().Exit();
        return;
    }
    IDialogs* dialogs = AppSeams::Current().Dialogs;
    if (dialogs == nullptr) {
        AppSeams::Skipped("WhetherMenu", "the exit question");
        return;
    }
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
        if (auto* handler = me.Get())
            handler->exitDialogDisplayed = false;
        d->CloseWhether();
        if (yes)
            ChannelSdk().ExitGame();
    }(self, dialogs);
}

void SDKEventHandler::onInitSuccess() {
    Flint::FlintLog::Log("SDK init success", Flint::FlintLogType::SDK);
}

void SDKEventHandler::onInitFailed(const platform::sdk::ErrorInfo& error) {
    Flint::FlintLog::LogError("SDK init failed: " + error.message, Flint::FlintLogType::SDK);
}

void SDKEventHandler::onLoginSuccess(const platform::sdk::LoginResult& result) {
    Flint::FlintLog::Log("ChannelType: " + std::to_string(Channel()), Flint::FlintLogType::SDK);
    Flint::FlintLog::Log("Uid: " + result.uid, Flint::FlintLogType::SDK);
    Flint::FlintLog::Log("Account prefix: " + result.accountPrefix, Flint::FlintLogType::SDK);
    const bool blank = std::all_of(result.accountPrefix.begin(), result.accountPrefix.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    _accountPrefix = blank ? ChannelName() : result.accountPrefix;
    auto* rest = Orvex::Net::OXRestClient::Instance();
    if (rest == nullptr) {
        AppSeams::Skipped("OXRestClient", "the account-centre authentication");
        return;
    }
    if (AppManager::LoginCharacterId == 0) {
        rest->SDKAuth(
            [](const Orvex::Message::CenterAuthMsg& reply) {
                if (auto* app = AppManager::Instance())
                    app->OnSDKAuthFinished(reply);
            },
            result.uid, result.token, std::to_string(Channel()), ChannelName(), _accountPrefix);
        return;
    }
    AppSeams::Skipped("GameCenterBindingMenu", "binding the channel account");
}

void SDKEventHandler::onSwitchAccountSuccess(const platform::sdk::LoginResult& result) {
    // The auth face after a logout logs in as an account switch; with nobody logged in the switched
    // account is the login chain's, else the game logs out of the old account.
    if (AppManager::LoginCharacterId == 0) {
        onLoginSuccess(result);
        return;
    }
    if (auto* app = AppManager::Instance())
        app->Logout();
}

void SDKEventHandler::onLoginFailed(const platform::sdk::ErrorInfo& error) {
    Flint::FlintLog::LogError(error.message, Flint::FlintLogType::SDK);
    if (AppManager::LoginCharacterId != 0) {
        if (auto* dialogs = AppSeams::Current().Dialogs)
            dialogs->PopFloatingBar(AppText::Get(BindFailTextId, "账号绑定失败"));
        return;
    }
    Login(false);
}

void SDKEventHandler::onLogoutSuccess() {
    if (auto* app = AppManager::Instance())
        app->StartCoroutine(app->LogOutIEnumerator());
}

}  // namespace Orvex::App
