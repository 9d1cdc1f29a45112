#include "platform/sdk/LocalChannelSdk.h"

#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/SystemInfo.h"
#include "platform/sdk/PayNotice.h"
#include "platform/sdk/SdkLog.h"
#include "platform/web/WebForm.h"
#include "platform/web/WebRequest.h"

namespace platform::sdk {

namespace {

std::string Describe(const RoleInfo& role) {
    return "role=" + role.roleId + " level=" + role.roleLevel + " server=" + role.serverId;
}

}  // namespace

LocalChannelSdk::LocalChannelSdk(LocalChannelSdkSettings settings)
    : settings_(std::move(settings)) {}

LocalChannelSdk::~LocalChannelSdk() {
    *alive_ = false;
}

template <class Call>
void LocalChannelSdk::Answer(Call call) {
    MainThreadDispatcher::Post([this, alive = alive_, call = std::move(call)]() {
        if (*alive && listener_) {
            call(*listener_);
        }
    });
}

LoginResult LocalChannelSdk::GuestLogin() const {
    LoginResult result;
    result.uid = GuestCredentials::Uid(SystemInfo::DeviceUniqueIdentifier());
    result.token = GuestCredentials::Token(settings_.TokenKey, result.uid);
    result.status = "success";
    return result;
}

void LocalChannelSdk::Init() {
    SdkLog::Write("Channel.Init()");
    Answer([](IChannelSdkListener& listener) { listener.onInitSuccess(); });
}

void LocalChannelSdk::Login(bool isSwitchAccount) {
    ++logins_;
    SdkLog::Write(std::string("Channel.Login(switch=") + (isSwitchAccount ? "true" : "false") +
                  ")");
    if (!failNextLogin_.empty()) {
        ErrorInfo error{std::exchange(failNextLogin_, std::string())};
        Answer([error](IChannelSdkListener& listener) { listener.onLoginFailed(error); });
        return;
    }
    LoginResult result;
    try {
        result = GuestLogin();
    } catch (const std::exception& e) {  // no persistent folder for the device id
        ErrorInfo error{e.what()};
        Answer([error](IChannelSdkListener& listener) { listener.onLoginFailed(error); });
        return;
    }
    loggedIn_ = true;
    uid_ = result.uid;
    SdkLog::Write("Channel.Login -> uid=" + result.uid + " token=" + SdkLog::Mask(result.token));
    if (isSwitchAccount) {
        Answer(
            [result](IChannelSdkListener& listener) { listener.onSwitchAccountSuccess(result); });
    } else {
        Answer([result](IChannelSdkListener& listener) { listener.onLoginSuccess(result); });
    }
}

void LocalChannelSdk::Logout() {
    SdkLog::Write("Channel.Logout()");
    loggedIn_ = false;
    uid_.clear();
    Answer([](IChannelSdkListener& listener) { listener.onLogoutSuccess(); });
}

void LocalChannelSdk::OnBind(const LoginResult& result) {
    SdkLog::Write("Channel.OnBind(uid=" + result.uid + ")");
    binds_.push_back(result);
}

void LocalChannelSdk::Report(ReportKind kind, const RoleInfo& role) {
    static constexpr const char* Names[] = {"CreateRole", "EnterGame", "UpdateRole"};
    SdkLog::Write(std::string("Channel.") + Names[static_cast<int>(kind)] + "(" + Describe(role) +
                  ")");
    reports_.push_back({kind, role});
}

void LocalChannelSdk::Pay(const OrderInfo& order, const RoleInfo& role) {
    SdkLog::Write("Channel.Pay(goods=" + order.goodsID + " order=" + order.cpOrderID + ")");
    payments_.push_back({order, role});
    PayResult result{"local-" + order.cpOrderID, order.cpOrderID, order.extrasParams};
    switch (nextPay_) {
        case PayOutcome::Paid:
            PostNotice(order);
            Answer([result](IChannelSdkListener& listener) { listener.onPaySuccess(result); });
            break;
        case PayOutcome::Failed:
            Answer([result](IChannelSdkListener& listener) { listener.onPayFailed(result); });
            break;
        case PayOutcome::Cancelled:
            Answer([result](IChannelSdkListener& listener) { listener.onPayCancel(result); });
            break;
    }
    nextPay_ = PayOutcome::Paid;
}

// As the channel's payment side: the signed notice of the paid order goes to its pay-notify address,
// which alone makes the centre grant it. The answer is the centre's business, only logged.
void LocalChannelSdk::PostNotice(const OrderInfo& order) {
    if (order.callbackUrl.empty())
        return;
    const auto amount = static_cast<std::int64_t>(order.amount);
    auto request =
        WebRequest::Post(order.callbackUrl,
                         PayNotice::Form(settings_.PayNoticeKey.empty() ? settings_.TokenKey
                                                                        : settings_.PayNoticeKey,
                                         order.cpOrderID, amount),
                         WebForm::kContentType);
    ++noticesInFlight_;
    request->Send([alive = alive_, this, orderId = order.cpOrderID](const WebResponse& response) {
        if (!*alive)
            return;
        --noticesInFlight_;
        SdkLog::Write("Channel.PayNotice(order=" + orderId +
                      " status=" + std::to_string(response.StatusCode) + ")");
    });
}

void LocalChannelSdk::Exit() {
    SdkLog::Write("Channel.Exit()");
    if (settings_.HasExitDialog) {
        Answer([](IChannelSdkListener& listener) { listener.onExitSuccess(); });
    }
}

void LocalChannelSdk::ExitGame() {
    SdkLog::Write("Channel.ExitGame()");
    Application::Quit();
}

void LocalChannelSdk::ShowToolBar(ToolBarPlace place) {
    SdkLog::Write("Channel.ShowToolBar(" + std::to_string(static_cast<int>(place)) + ")");
    toolBar_ = true;
}

void LocalChannelSdk::HideToolBar() {
    SdkLog::Write("Channel.HideToolBar()");
    toolBar_ = false;
}

std::string LocalChannelSdk::GetConfig(std::string_view key) const {
    const auto it = settings_.Config.find(key);
    return it == settings_.Config.end() ? std::string() : it->second;
}

void LocalChannelSdk::CallFunction(int functionId) {
    SdkLog::Write("Channel.CallFunction(" + std::to_string(functionId) + ")");
}

}  // namespace platform::sdk
