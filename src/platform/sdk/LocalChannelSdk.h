// The channel SDK of this client when no store channel is linked: every login is the device guest
// (GuestCredentials, so the local account centre accepts it), payments answer the outcome a test
// chose (paid by default), the rest is recorded for tests and the debug log. Answers come in the next
// frame through the listener, as a real SDK's would.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/GuestCredentials.h"
#include "platform/sdk/IChannelSdk.h"
#include "platform/sdk/LocalChannelSdkSettings.h"

namespace platform::sdk {

class LocalChannelSdk final : public IChannelSdk {
public:
    enum class PayOutcome { Paid, Failed, Cancelled };
    enum class ReportKind { CreateRole, EnterGame, UpdateRole };

    struct RoleReport {
        ReportKind Kind;
        RoleInfo Role;
    };
    struct Payment {
        OrderInfo Order;
        RoleInfo Role;
    };

    explicit LocalChannelSdk(LocalChannelSdkSettings settings = {});
    ~LocalChannelSdk() override;

    void SetListener(IChannelSdkListener* listener) override { listener_ = listener; }
    void Init() override;
    int Channel() const override { return settings_.Channel; }
    std::string ChannelName() const override { return settings_.ChannelName; }
    std::string UID() const override { return loggedIn_ ? uid_ : std::string(); }
    void Login(bool isSwitchAccount) override;
    void RealLogin() override { Login(false); }
    void FacebookLogin() override { Login(false); }
    bool IsAutoLogin() const override { return false; }
    void ResumeFacebookLogin() override { Login(false); }
    void Logout() override;
    bool IsLoginAsGuest() const override { return loggedIn_; }
    void OnBind(const LoginResult& result) override;
    void CreateRole(const RoleInfo& role) override { Report(ReportKind::CreateRole, role); }
    void EnterGame(const RoleInfo& role) override { Report(ReportKind::EnterGame, role); }
    void UpdateRole(const RoleInfo& role) override { Report(ReportKind::UpdateRole, role); }
    void Pay(const OrderInfo& order, const RoleInfo& role) override;
    bool HasExitDialog() const override { return settings_.HasExitDialog; }
    void Exit() override;
    void ExitGame() override;
    void ShowToolBar(ToolBarPlace place) override;
    void HideToolBar() override;
    std::string GetConfig(std::string_view key) const override;
    bool IsSupportFunction(int functionId) const override {
        (void)functionId;
        return false;
    }
    void CallFunction(int functionId) override;

    // --- for tests ------------------------------------------------------------------------------

    // The next login answers onLoginFailed with this message.
    void FailNextLogin(std::string message) { failNextLogin_ = std::move(message); }
    void SetNextPayOutcome(PayOutcome outcome) { nextPay_ = outcome; }

    const LocalChannelSdkSettings& Settings() const { return settings_; }
    // The key the account centre checks the pay notices with (its own setting).
    void SetPayNoticeKey(std::string key) { settings_.PayNoticeKey = std::move(key); }
    // The guest's login result (uid and token) of this device.
    LoginResult GuestLogin() const;
    const std::vector<RoleReport>& RoleReports() const { return reports_; }
    const std::vector<Payment>& Payments() const { return payments_; }
    const std::vector<LoginResult>& Binds() const { return binds_; }
    int LoginCount() const { return logins_; }
    // Pay notices posted whose answer has not come back yet.
    int NoticesInFlight() const { return noticesInFlight_; }
    bool ToolBarShown() const { return toolBar_; }

private:
    void Report(ReportKind kind, const RoleInfo& role);
    void PostNotice(const OrderInfo& order);
    // Runs `call` with the listener in the next frame, unless this SDK is gone or has no listener then.
    template <class Call>
    void Answer(Call call);

    LocalChannelSdkSettings settings_;
    IChannelSdkListener* listener_ = nullptr;
    std::shared_ptr<bool> alive_ =
        std::make_shared<bool>(true);  // answers check it in the next frame
    bool loggedIn_ = false;
    std::string uid_;
    std::string failNextLogin_;
    PayOutcome nextPay_ = PayOutcome::Paid;
    std::vector<RoleReport> reports_;
    std::vector<Payment> payments_;
    std::vector<LoginResult> binds_;
    int logins_ = 0;
    int noticesInFlight_ = 0;
    bool toolBar_ = false;
};

}  // namespace platform::sdk
