// The local channel SDK: device-guest logins the local account centre accepts, answers in the next
// frame, payments, reports, exit; and the guest credential scheme itself.
#include "SdkFixture.h"

#include <httplib.h>

#include <mutex>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "platform/sdk/GuestCredentials.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/PayNotice.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk::test {
namespace {

// Writes every callback it gets.
class Listener : public IChannelSdkListener {
public:
    std::vector<std::string> Calls;
    LoginResult Last;

    void onInitSuccess() override { Calls.push_back("initSuccess"); }
    void onLoginSuccess(const LoginResult& r) override {
        Calls.push_back("loginSuccess"), Last = r;
    }
    void onSwitchAccountSuccess(const LoginResult& r) override {
        Calls.push_back("switchAccount"), Last = r;
    }
    void onLoginFailed(const ErrorInfo& e) override { Calls.push_back("loginFailed:" + e.message); }
    void onLogoutSuccess() override { Calls.push_back("logoutSuccess"); }
    void onPaySuccess(const PayResult& r) override { Calls.push_back("paySuccess:" + r.cpOrderId); }
    void onPayFailed(const PayResult& r) override { Calls.push_back("payFailed:" + r.cpOrderId); }
    void onPayCancel(const PayResult& r) override { Calls.push_back("payCancel:" + r.cpOrderId); }
    void onExitSuccess() override { Calls.push_back("exitSuccess"); }
};

class ChannelSdkTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        channel().SetListener(&listener);
    }
    void TearDown() override {
        channel().SetListener(nullptr);
        SdkFixture::TearDown();
    }
    LocalChannelSdk& channel() { return dynamic_cast<LocalChannelSdk&>(Sdk::Channel()); }
    Listener listener;
};

TEST(GuestCredentialsTest, UidAndTokenFollowTheSharedScheme) {
    EXPECT_EQ(GuestCredentials::Uid("00112233445566778899aabbccddeeff"),
              "guest_27e002325bd30a9d984b0f43");
    const std::string token =
        GuestCredentials::Token("ulmarch-local-channel", "guest_0123456789abcdef01234567");
    EXPECT_EQ(token, "824195efaed349338a334dd4a05d80d941a540478c2f5718864a1469bea389a9");
    EXPECT_TRUE(
        GuestCredentials::Check("ulmarch-local-channel", "guest_0123456789abcdef01234567", token));
    EXPECT_FALSE(GuestCredentials::Check("another-key", "guest_0123456789abcdef01234567", token));
    EXPECT_FALSE(GuestCredentials::Check("ulmarch-local-channel", "guest_other", token));
    EXPECT_FALSE(GuestCredentials::Check("ulmarch-local-channel", "guest_0123456789abcdef01234567",
                                         token.substr(1)));
}

TEST_F(ChannelSdkTest, LoginAnswersNextFrameAsTheDeviceGuestWithoutLoggingTheToken) {
    channel().Init();
    channel().Login(false);
    EXPECT_TRUE(listener.Calls.empty());
    Step();
    EXPECT_EQ(listener.Calls, (std::vector<std::string>{"initSuccess", "loginSuccess"}));
    const std::string uid = GuestCredentials::Uid(SystemInfo::DeviceUniqueIdentifier());
    EXPECT_EQ(listener.Last.uid, uid);
    EXPECT_EQ(listener.Last.status, "success");
    EXPECT_TRUE(listener.Last.userName.empty());
    EXPECT_TRUE(GuestCredentials::Check(GuestCredentials::DefaultKey, uid, listener.Last.token));
    EXPECT_EQ(channel().UID(), uid);
    EXPECT_TRUE(channel().IsLoginAsGuest());
    EXPECT_TRUE(NeverLogged(listener.Last.token));
    EXPECT_NE(SdkLog::Lines().back().find("token=***"), std::string::npos);

    channel().Login(true);
    channel().Logout();
    Step();
    EXPECT_EQ(listener.Calls, (std::vector<std::string>{"initSuccess", "loginSuccess",
                                                        "switchAccount", "logoutSuccess"}));
    EXPECT_EQ(listener.Last.uid, uid);  // one device, one guest
    EXPECT_EQ(channel().UID(), "");
}

TEST_F(ChannelSdkTest, AFailedLoginAnswersTheFailureOnce) {
    channel().FailNextLogin("network down");
    channel().Login(false);
    channel().Login(false);
    Step();
    EXPECT_EQ(listener.Calls,
              (std::vector<std::string>{"loginFailed:network down", "loginSuccess"}));
}

TEST_F(ChannelSdkTest, PaymentsAnswerTheChosenOutcomeAndReportsAreRecorded) {
    OrderInfo order;
    order.goodsID = "1";
    order.cpOrderID = "9001";
    RoleInfo role;
    role.roleId = "678";
    role.roleLevel = "12";
    channel().Pay(order, role);
    channel().SetNextPayOutcome(LocalChannelSdk::PayOutcome::Cancelled);
    order.cpOrderID = "9002";
    channel().Pay(order, role);
    channel().SetNextPayOutcome(LocalChannelSdk::PayOutcome::Failed);
    order.cpOrderID = "9003";
    channel().Pay(order, role);
    channel().CreateRole(role);
    channel().EnterGame(role);
    Step();
    EXPECT_EQ(listener.Calls,
              (std::vector<std::string>{"paySuccess:9001", "payCancel:9002", "payFailed:9003"}));
    ASSERT_EQ(channel().Payments().size(), 3u);
    EXPECT_EQ(channel().Payments()[0].Role.roleId, "678");
    ASSERT_EQ(channel().RoleReports().size(), 2u);
    EXPECT_EQ(channel().RoleReports()[0].Kind, LocalChannelSdk::ReportKind::CreateRole);
    EXPECT_EQ(channel().RoleReports()[1].Kind, LocalChannelSdk::ReportKind::EnterGame);
}

TEST_F(ChannelSdkTest, OnlyAPaidOrderPostsItsSignedNotice) {
    httplib::Server notify;
    std::mutex lock;
    std::vector<httplib::Params> notices;
    notify.Post("/UlmarchCenter/Local/FinishPay",
                [&](const httplib::Request& req, httplib::Response& res) {
                    std::lock_guard guard(lock);
                    notices.push_back(req.params);
                    res.set_content("{}", "application/json");
                });
    const int port = notify.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { notify.listen_after_bind(); });
    OrderInfo order;
    order.cpOrderID = "41";
    order.amount = 648;
    order.callbackUrl =
        "http://127.0.0.1:" + std::to_string(port) + "/UlmarchCenter/Local/FinishPay";
    channel().SetNextPayOutcome(LocalChannelSdk::PayOutcome::Failed);
    channel().Pay(order, {});
    channel().SetNextPayOutcome(LocalChannelSdk::PayOutcome::Cancelled);
    channel().Pay(order, {});
    channel().Pay(order, {});
    for (int i = 0; i < 100000 && channel().NoticesInFlight() > 0; ++i) {
        Step();
        std::this_thread::yield();
    }
    notify.stop();
    serving.join();
    ASSERT_EQ(notices.size(), 1u);
    const auto field = [&](const char* name) { return notices[0].find(name)->second; };
    EXPECT_EQ(field("order"), "41");
    EXPECT_EQ(field("amount"), "648");
    EXPECT_TRUE(PayNotice::Check(GuestCredentials::DefaultKey, "41", 648, field("sign")));
    struct Case {
        const char* order;
        std::int64_t amount;
        const char* key;
    };
    for (const Case& c :
         {Case{"42", 648, GuestCredentials::DefaultKey},
          Case{"41", 649, GuestCredentials::DefaultKey}, Case{"41", 648, "another key"}})
        EXPECT_FALSE(PayNotice::Check(c.key, c.order, c.amount, field("sign")))
            << c.order << " " << c.amount << " " << c.key;
}

TEST_F(ChannelSdkTest, ConfigExitAndToolbar) {
    LocalChannelSdkSettings settings;
    settings.Config["CenterAPI"] = "http://127.0.0.1:8340/UlmarchCenter";
    settings.HasExitDialog = true;
    Sdk::SetChannel(std::make_unique<LocalChannelSdk>(settings));
    channel().SetListener(&listener);
    EXPECT_EQ(channel().GetConfig("CenterAPI"), "http://127.0.0.1:8340/UlmarchCenter");
    EXPECT_EQ(channel().GetConfig("Other"), "");
    channel().ShowToolBar(ToolBarPlace::TopRight);
    EXPECT_TRUE(channel().ToolBarShown());
    channel().Exit();
    Step();
    EXPECT_EQ(listener.Calls, (std::vector<std::string>{"exitSuccess"}));
    EXPECT_FALSE(Application::QuitRequested());
    channel().ExitGame();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(ChannelSdkTest, AnswersToAGoneSdkOrListenerAreDropped) {
    channel().Login(false);
    Sdk::SetChannel(nullptr);  // a fresh stand-in replaces the one that was asked
    Step();
    EXPECT_TRUE(listener.Calls.empty());
    channel().SetListener(&listener);
    channel().Login(false);
    channel().SetListener(nullptr);
    Step();
    EXPECT_TRUE(listener.Calls.empty());
}

}  // namespace
}  // namespace platform::sdk::test
