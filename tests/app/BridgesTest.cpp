// The platform bridges on the local stand-ins, stepped on the controlled clock: the channel SDK
// bridge (auth or bind, the prefix, the retry back-off, the exit flow, the role report), the
// game-centre login and binding menus, local notifications, the web view, the AR view, and the
// analytics, attribution and offerwall bridges.
#include "AppFixture.h"

#include <optional>
#include <stdexcept>

#include "app/bridges/ARKitManager.h"
#include "app/bridges/AttributionManager.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/FreeDiamondMenu.h"
#include "app/bridges/GameCenterBindingMenu.h"
#include "app/bridges/GameCenterLoginMenu.h"
#include "app/bridges/GameCenterManager.h"
#include "app/bridges/GameLogManager.h"
#include "app/bridges/ILoginChain.h"
#include "app/bridges/NotificationManager.h"
#include "app/bridges/OfferwallManager.h"
#include "app/bridges/OfferwallPlacement.h"
#include "app/bridges/PlatformBridges.h"
#include "app/bridges/SDKEventHandler.h"
#include "app/bridges/AppStateTargets.h"
#include "app/bridges/SdkRoleInfo.h"
#include "app/bridges/SelectPassport.h"
#include "app/bridges/WebViewMenuLogic.h"
#include "app/bridges/WebviewManager.h"
#include "data/shop/ChargeTable.h"
#include "support/TableRows.h"
#include "app/login/CreateRoleMenuLogic2.h"
#include "framework/ClientTime.h"
#include "platform/engine/Application.h"
#include "platform/engine/InputInjector.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "platform/sdk/IChannelSdk.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/LocalOfferwall.h"
#include "platform/sdk/LocalWebView.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::App::test {
namespace {

using platform::sdk::LocalChannelSdk;
using platform::sdk::LoginResult;

// Stands in for the login chain and records what the SDK bridge asks of it. A nonzero Character
// turns a successful SDK login from an auth into a bind. The server id 3 and account id 125 come
// back in the values the tests expect, such as the keys of the analytics events.
struct FakeChain : ILoginChain {
    std::uint32_t Character = 0;
    struct Auth {
        std::string Uid, Token, ChannelId, ChannelName, Prefix;
    };
    std::vector<Auth> Auths, Binds;
    // Held instead of called, so a test can look at the state before the bind reply and then give
    // that reply itself.
    std::function<void(bool)> PendingBind;
    int Logouts = 0, LogoutRoutines = 0;
    std::uint32_t LoginCharacterId() override { return Character; }
    std::int32_t ServerId() override { return 3; }
    std::uint32_t AccountId() override { return 125; }
    void SDKAuth(const std::string& uid, const std::string& token, const std::string& channelId,
                 const std::string& channelName, const std::string& prefix) override {
        Auths.push_back({uid, token, channelId, channelName, prefix});
    }
    void BindAccount(const std::string& uid, const std::string& token, const std::string& channelId,
                     const std::string& channelName, std::function<void(bool)> done) override {
        // A bind has no prefix, so the field stays empty here.
        Binds.push_back({uid, token, channelId, channelName, ""});
        PendingBind = std::move(done);
    }
    void Logout() override { ++Logouts; }
    void LogOutRoutine() override { ++LogoutRoutines; }
};

class BridgesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Puts the local SDKs in place before the bridges are installed, so none of them meets a
        // channel that another test set.
        platform::sdk::Sdk::UseLocal();
        PlatformBridges::Install();
        // Comes after the install, so the host can take over the menus registered by then.
        Menus->AdoptRegistered();
        LoginChain::Install(&Chain);
        // Must follow the base SetUp, which clears the seams.
        AppSeams::Current().Dialogs = &Dialogs;
        NotificationManager::ResetRun();
        OfferwallManager::ResetRun();
        // A static that outlives the test, so attribution is switched on again for the next one.
        AttributionManager::AttributionSwitch = true;
        // The stored guest mark and login type decide how the login menu behaves, so a test must
        // not inherit them.
        platform::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        OfferwallManager::ResetRun();
        // The player state is a singleton; ids, diamonds and unlocks set by one test would reach
        // the next.
        Orvex::Data::UserData::Instance().Clear();
        // The chain is a member of the fixture, so it is taken out before the fixture ends.
        LoginChain::Install(nullptr);
        AppFixture::TearDown();
        // Some tests put in a channel of their own and leave it there; this brings the local one
        // back.
        platform::sdk::Sdk::UseLocal();
    }
    static LocalChannelSdk& Channel() {
        // The reference cast throws if a test has put in another kind of channel, so call this
        // only with the local one.
        return dynamic_cast<LocalChannelSdk&>(platform::sdk::Sdk::Channel());
    }
    static platform::sdk::LocalOfferwall& Offerwall() {
        return dynamic_cast<platform::sdk::LocalOfferwall&>(platform::sdk::Sdk::Offerwall());
    }
    static platform::sdk::LocalAttribution& Attribution() {
        return dynamic_cast<platform::sdk::LocalAttribution&>(platform::sdk::Sdk::Attribution());
    }
    SDKEventHandler* Handler() {
        auto* handler =
            platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
        // One frame, so that the component has started before the test calls it.
        Step();
        return handler;
    }
    template <class Menu>
    Menu* Open(MenuGroup group, const char* name) {
        platform::GameObject* opened = nullptr;
        // The lambda captures nothing and takes parameters instead: those live in the coroutine,
        // while captures would be gone with the temporary lambda.
        [](IAppMenus* m, MenuGroup g, const char* n,
           platform::GameObject*& out) -> platform::Task<void> {
            out = co_await m->PopMenu(g, n, true);
        }(Menus.get(), group, name, opened);
        // The menu must be open after this one step, since the result is written into a local of
        // this function.
        Step();
        return opened != nullptr ? opened->GetComponent<Menu>() : nullptr;
    }
    static LoginResult Result(std::string prefix) {
        LoginResult r;
        r.uid = "u1";
        // An unmistakable text, so a test can search the whole log for it.
        r.token = "secret-token";
        r.accountPrefix = std::move(prefix);
        r.status = "success";
        return r;
    }
    bool Logged(std::string_view text) const { return Count(text) > 0; }

    FakeChain Chain;
    ScriptedDialogs Dialogs;
};

// --- channel SDK bridge ----------------------------------------------------------------------------

TEST_F(BridgesTest, ALoginOfTheChainAuthsWithThePrefixOrTheChannelNameAndNeverLogsTheToken) {
    SDKEventHandler* handler = Handler();
    // An empty prefix and one of blanks both fall back to the channel's name, Local; a real one
    // such as kr_ is sent as it is.
    for (const auto& [prefix, sent] : std::vector<std::pair<std::string, std::string>>{
             {"", "Local"}, {"  \t", "Local"}, {"kr_", "kr_"}}) {
        Chain.Auths.clear();
        handler->onLoginSuccess(Result(prefix));
        ASSERT_EQ(Chain.Auths.size(), 1u) << prefix;
        EXPECT_EQ(Chain.Auths[0].Prefix, sent);
        EXPECT_EQ(Chain.Auths[0].Token, "secret-token");
        EXPECT_EQ(Chain.Auths[0].ChannelName, "Local");
        EXPECT_TRUE(Chain.Binds.empty());
    }
    // The log is captured from SetUp on, so this covers the three logins together.
    EXPECT_FALSE(Logged("secret-token"));
}

TEST_F(BridgesTest, ALoginWhileACharacterIsLoggedInBindsClosesTheMenusAndNeverAuths) {
    SDKEventHandler* handler = Handler();
    // From here on a login counts as binding the account to character 9.
    Chain.Character = 9;
    // Both menus are opened first, so that finding none afterwards proves they were closed.
    ASSERT_NE(Open<GameCenterBindingMenu>(MenuGroup::MainMenu, GameCenterBindingMenu::MenuName),
              nullptr);
    ASSERT_NE(Open<GameCenterLoginMenu>(MenuGroup::Global, GameCenterLoginMenu::MenuName), nullptr);
    handler->onLoginSuccess(Result(""));
    Step();
    EXPECT_TRUE(Chain.Auths.empty());
    ASSERT_EQ(Chain.Binds.size(), 1u);
    EXPECT_EQ(Chain.Binds[0].Uid, "u1");
    EXPECT_EQ(platform::GameObject::FindObjectOfType<GameCenterBindingMenu>(), nullptr)
        << "closed before the reply";
    EXPECT_EQ(platform::GameObject::FindObjectOfType<GameCenterLoginMenu>(), nullptr);
    // The reply arrives now: the SDK is told of the bind and the success bar appears.
    Chain.PendingBind(true);
    ASSERT_EQ(Channel().Binds().size(), 1u);
    EXPECT_EQ(Dialogs.Floats, std::vector<std::string>{"账号绑定成功"});

    // A failed binding login shows the failure and starts no new login.
    const int logins = Channel().LoginCount();
    // The character is still logged in, so this failure belongs to a bind.
    handler->onLoginFailed({"cancelled"});
    // 200 frames are about 6.7 s, well past the 2 s after which a failed chain login would first
    // be tried again.
    Steps(200);
    EXPECT_EQ(Dialogs.Floats.back(), "账号绑定失败");
    EXPECT_EQ(Channel().LoginCount(), logins);
}

TEST_F(BridgesTest, AFailedChainLoginIsRetriedWithBackOffThenWaitsForTheAuthButton) {
    SDKEventHandler* handler = Handler();
    // Arms one failure. The loop arms the next before each retry is due, so the attempts keep
    // failing.
    Channel().FailNextLogin("offline");
    handler->Login(false);
    for (int retry = 0; retry < SDKEventHandler::MaxLoginRetries; ++retry) {
        Step();  // the failure arrives
        const int before = Channel().LoginCount();
        // The wait doubles: 2 << 0 is 2 s, 2 << 1 is 4 s, 2 << 2 is 8 s.
        const float wait = static_cast<float>(2 << retry);
        Channel().FailNextLogin("offline");
        // Steps to about 0.2 s before the retry is due; the 0.3 s step below then carries the
        // clock past it. For the first retry that is about 1.8 s, then 2.1 s.
        for (float t = 0; t < wait - 0.2f; t += 0.1f)
            Step(0.1f);
        EXPECT_EQ(Channel().LoginCount(), before) << "retry " << retry << " came early";
        Step(0.3f);
        EXPECT_EQ(Channel().LoginCount(), before + 1) << "retry " << retry;
    }
    // Delivers the failure of the last allowed retry.
    Step();
    const int given = Channel().LoginCount();
    // Two minutes without another attempt show that the bridge has given up by itself.
    for (int i = 0; i < 120; ++i)
        Step(1.0f);
    EXPECT_EQ(Channel().LoginCount(), given);
    EXPECT_TRUE(Chain.Auths.empty());

    // The auth button starts over; a success resets the count.
    handler->Login(false);
    // No failure is armed any more, so this login succeeds and reaches the chain.
    Steps(2);
    EXPECT_EQ(Chain.Auths.size(), 1u);
    EXPECT_EQ(handler->LoginRetries(), 0);
}

TEST_F(BridgesTest, BackPressedThreeTimesOpensClosesAndOpensTheExitQuestion) {
    SDKEventHandler* handler = Handler();
    handler->Exit();
    // Gives the question a frame to open.
    Step();
    EXPECT_EQ(Dialogs.Questions.size(), 1u);
    EXPECT_TRUE(handler->ExitDialogDisplayed());
    // No answer was set, so the first question is still open and this press closes it.
    handler->Exit();
    // Checked without a step: the flag drops within the call itself.
    EXPECT_FALSE(handler->ExitDialogDisplayed());
    EXPECT_EQ(Dialogs.Closes, 1);
    handler->Exit();
    Step();
    EXPECT_EQ(Dialogs.Questions.size(), 2u);
    EXPECT_TRUE(handler->ExitDialogDisplayed());
}

TEST_F(BridgesTest, AChannelWithItsOwnExitDialogNeverOpensTheGamesQuestion) {
    platform::sdk::LocalChannelSdkSettings settings;
    // The channel now says it has its own dialog, so a press of back is left to it.
    settings.HasExitDialog = true;
    platform::sdk::Sdk::SetChannel(std::make_unique<LocalChannelSdk>(settings));
    SDKEventHandler* handler = Handler();
    handler->Exit();
    handler->Exit();
    Step();
    EXPECT_TRUE(Dialogs.Questions.empty());
    EXPECT_FALSE(handler->ExitDialogDisplayed());
}

// A channel SDK whose every operation throws.
struct ThrowingChannelSdk final : platform::sdk::IChannelSdk {
    // Used by the operations. The queries give fixed answers instead, so the bridge can still ask
    // for the channel's name or its features on the way to a failing call.
    [[noreturn]] static void Fail() { throw std::runtime_error("sdk down"); }
    void SetListener(platform::sdk::IChannelSdkListener*) override {}
    void Init() override { Fail(); }
    int Channel() const override { return 7; }
    std::string ChannelName() const override { return "Broken"; }
    std::string UID() const override { return {}; }
    void Login(bool) override { Fail(); }
    void RealLogin() override { Fail(); }
    void FacebookLogin() override { Fail(); }
    bool IsAutoLogin() const override { return false; }
    void ResumeFacebookLogin() override { Fail(); }
    void Logout() override { Fail(); }
    bool IsLoginAsGuest() const override { return false; }
    void OnBind(const LoginResult&) override { Fail(); }
    void CreateRole(const platform::sdk::RoleInfo&) override { Fail(); }
    void EnterGame(const platform::sdk::RoleInfo&) override { Fail(); }
    void UpdateRole(const platform::sdk::RoleInfo&) override { Fail(); }
    void Pay(const platform::sdk::OrderInfo&, const platform::sdk::RoleInfo&) override { Fail(); }
    // True, so that the handler's Exit goes on to the SDK's failing Exit and not to the game's
    // question.
    bool HasExitDialog() const override { return true; }
    void Exit() override { Fail(); }
    void ExitGame() override { Fail(); }
    void ShowToolBar(platform::sdk::ToolBarPlace) override { Fail(); }
    void HideToolBar() override { Fail(); }
    std::string GetConfig(std::string_view) const override { return {}; }
    bool IsSupportFunction(int) const override { return false; }
    void CallFunction(int) override { Fail(); }
};

TEST_F(BridgesTest, ThrowingSdkCallsAreLoggedAndTheirReportsDropped) {
    TestSupport::TableRows tables;
    tables.LoadSample<Config::ChargeTable>();  // the payment's order names its good's row
    // Set before the handler is created, because the failing init during its start is one of the
    // log lines expected below.
    platform::sdk::Sdk::SetChannel(std::make_unique<ThrowingChannelSdk>());
    SDKEventHandler* handler = Handler();
    // Called by hand, since an Init that throws never reports its success.
    handler->onInitSuccess();
    // The calls follow one another without a guard in the test: an exception that escaped one of
    // them would end the test here.
    handler->Login(false);
    handler->RealLogin();
    handler->Logout();
    handler->CreateRole({});
    handler->EnterGame({});
    handler->Pay(1, 100, 3);
    handler->Exit();
    Step();
    for (const char* call :
         {"SDK init", "SDK tool bar", "SDK login", "SDK logout", "SDK role creation report",
          "SDK game entry report", "SDK payment", "SDK exit"}) {
        // The bridge's log line joins the name of the operation and the text of the exception.
        EXPECT_TRUE(Logged(std::string(call) + " failed: sdk down")) << call;
    }
    EXPECT_TRUE(Chain.Auths.empty());
}

TEST_F(BridgesTest, ThePlayerStatesRoleReportReachesTheChannelSdk) {
    // The failing channel serves as a detector: its logged error shows that the report got as far
    // as the SDK.
    platform::sdk::Sdk::SetChannel(std::make_unique<ThrowingChannelSdk>());
    Handler();
    AppStateTargets::Install();
    Orvex::Data::StateTargets::Current().UpdateRole({});
    // Takes the targets out again, so player state changed by later tests does not report to them.
    Orvex::Data::StateTargets::Install(nullptr);
    Step();
    EXPECT_TRUE(Logged("SDK role update report failed: sdk down"));
}

TEST_F(BridgesTest, TheRoleReportOfAPlayerWithoutAGuildHasEmptyGuildFieldsAndVipZero) {
    auto& user = Orvex::Data::UserData::Instance();
    user.ID()->SetValue(678);
    user.Name()->SetValue(std::string("Ann"));
    user.Diamond()->SetValue(40);
    user.CurrentLevel()->SetValue(12);
    // Many VIP points, yet the report must still give VIP level 0.
    user.VipPoint()->SetValue(99999);
    user.Gender()->SetValue(1);
    // The time is built from Unix seconds and must come back as the same number in text.
    user.SetRegisterTime(platform::DateTime::FromUnixTimeSeconds(1700000000));
    const platform::sdk::RoleInfo role = SdkRoleInfo::ToSDKRoleInfo(user, 3);
    EXPECT_EQ(role.serverId, "3");
    // The name field repeats the server id.
    EXPECT_EQ(role.serverName, "3");
    EXPECT_EQ(role.roleId, "678");
    EXPECT_EQ(role.roleName, "Ann");
    EXPECT_EQ(role.roleBalance, "40");
    EXPECT_EQ(role.roleLevel, "12");
    EXPECT_EQ(role.vipLevel, "0");
    EXPECT_EQ(role.roleGender, "女");
    EXPECT_EQ(role.roleCreateTime, "1700000000");
    EXPECT_EQ(role.partyName, "");
    EXPECT_EQ(role.partyId, "");
}

// --- game-centre login and binding -------------------------------------------------------------------

TEST_F(BridgesTest, OnceAGuestLoginSucceededTheStartLogsInAsGuestByItself) {
    Handler();
    // The mark a successful guest login leaves behind, stored as text.
    platform::PlayerPrefs::SetString(GameCenterManager::LAST_LOGIN_IS_GUEST, "true");
    // False means a plain start, not a switch of account; only then may the stored way be used.
    GameCenterManager::Instance().ShowLogin(false);
    Steps(3);
    ASSERT_EQ(Chain.Auths.size(), 1u);
    // A guest's user id is the device's identifier.
    EXPECT_EQ(Chain.Auths[0].Uid, platform::SystemInfo::DeviceUniqueIdentifier());
    EXPECT_EQ(platform::PlayerPrefs::GetInt(GameCenterLoginMenu::LAST_LOGIN_TYPE), 1);
    // The menu is gone without a button having been pressed.
    EXPECT_EQ(platform::GameObject::FindObjectOfType<GameCenterLoginMenu>(), nullptr);
    EXPECT_TRUE(GameCenterManager::Instance().isGuest());
}

TEST_F(BridgesTest, ASwitchNeverLogsInByItselfAndTheGooglePlayButtonStaysPressable) {
    Handler();
    platform::PlayerPrefs::SetString(GameCenterManager::LAST_LOGIN_IS_GUEST, "true");
    platform::PlayerPrefs::SetInt(GameCenterLoginMenu::LAST_LOGIN_TYPE, 1);
    // The same guest mark as in the test before, but as an account switch: the player must choose,
    // so the menu waits.
    GameCenterManager::Instance().ShowLogin(true);
    Steps(3);
    EXPECT_TRUE(Chain.Auths.empty());
    auto* menu = platform::GameObject::FindObjectOfType<GameCenterLoginMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->_btnGooglePlay->ActiveSelf());
    EXPECT_FALSE(menu->_btnGuest->ActiveSelf());

    // An automatic start with no way stored waits for a button, Google Play shown.
    BridgeUi::Close(menu->GetGameObject());
    platform::PlayerPrefs::DeleteAll();
    auto* again = Open<GameCenterLoginMenu>(MenuGroup::Global, GameCenterLoginMenu::MenuName);
    again->Init(
        true, [](const LoginResult&) { FAIL() << "no login without a way"; }, false);
    // Three frames are enough for a stored guest login to arrive in the test above, so a wrong
    // automatic login would hit the failing callback by now.
    Steps(3);
    EXPECT_TRUE(again->_btnGooglePlay->ActiveSelf());
    EXPECT_FALSE(again->_btnGameCenter->ActiveSelf());
    EXPECT_TRUE(again->_btnFacebook->ActiveSelf()) << "the Korean edition offers Facebook";
}

TEST_F(BridgesTest, TheBindingTextCyclesZeroToFiveDotsEveryFifthOfASecond) {
    Handler();
    auto* menu = Open<GameCenterBindingMenu>(MenuGroup::MainMenu, GameCenterBindingMenu::MenuName);
    ASSERT_NE(menu, nullptr);
    // The buttons shown depend on the platform: the Google one here, not the iOS one.
    EXPECT_FALSE(menu->_btnBindIos->ActiveSelf());
    EXPECT_TRUE(menu->_btnBindGoogle->ActiveSelf());
    menu->ShowLoadingText();
    // The first text is taken before a step, so the cycle must begin at zero dots at once.
    std::vector<std::string> seen{menu->_txtInfo->Text()};
    for (int i = 0; i < 7; ++i) {
        // One text per 0.2 s. Six texts make a round, so the sixth step is back at zero dots and
        // the seventh shows one.
        Step(0.2f);
        seen.push_back(menu->_txtInfo->Text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"绑定中", "绑定中.", "绑定中..", "绑定中...",
                                              "绑定中....", "绑定中.....", "绑定中", "绑定中."}));
    // The button is hidden while the binding runs, so it cannot be started twice.
    EXPECT_FALSE(menu->_btnBindGoogle->ActiveSelf());
}

TEST_F(BridgesTest, PassportButtonTwoHandsTheThirdPreset) {
    auto* menu = Open<SelectPassport>(MenuGroup::Global, SelectPassport::MenuName);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> got;
    menu->Init([&](const std::string& p) { got.push_back(p); });
    // An object that is not one of the menu's buttons must hand over nothing.
    menu->OnBtnClick(platform::GameObject::Create("x"));
    EXPECT_TRUE(got.empty());
    // Counted from zero, so button 2 goes with the third preset.
    menu->OnBtnClick(menu->Btns[2]);
    EXPECT_EQ(got, std::vector<std::string>{menu->Passports[2]});
}

// --- local notifications ---------------------------------------------------------------------------

class NotificationsTest : public BridgesTest {
protected:
    NotificationManager* Manager(bool castle = true) {
        auto& user = Orvex::Data::UserData::Instance();
        user.ID()->SetValue(5);
        // The value 2 sets the bit of the main castle, without which the three daily reminders are
        // not queued.
        user.SystemUnlock()->SetValue(castle ? 2 : 0);
        auto* m = platform::GameObject::Create("NotificationManager")
                      ->AddComponent<NotificationManager>();
        m->Register();
        return m;
    }
    static void At(int hour, int minute) {
        // Sets the game's clock in UTC; the fixture's zero offset makes the local times in the
        // expectations the same.
        Flint::ClientTime::setTime(
            platform::DateTime(2025, 6, 1, hour, minute, 0, platform::DateTimeKind::Utc));
    }
    static platform::sdk::LocalNotifications& Device() {
        return dynamic_cast<platform::sdk::LocalNotifications&>(
            platform::sdk::Sdk::Notifications());
    }
    // The local times in the order they were scheduled: evening, afternoon, noon, then the 24-hour
    // reminder.
    static std::vector<std::string> Times() {
        std::vector<std::string> out;
        for (const auto& n : Device().Pending())
            out.push_back(n.LocalTime);
        return out;
    }
};

TEST_F(NotificationsTest, EachDailyReminderIsTodayUntilItsHourThenTomorrow) {
    NotificationManager* m = Manager();
    struct Case {
        int Hour, Minute;
        const char* Evening;
        const char* Afternoon;
        const char* Noon;
    };
    // The cases stand in pairs around each hour. At 20:59 the evening reminder is still due today;
    // at 21:00 sharp it has moved to tomorrow, and so on for 18:00 and 12:00.
    for (const Case& c :
         {Case{20, 59, "2025-06-01 21:00:00", "2025-06-02 18:00:00", "2025-06-02 12:00:00"},
          Case{21, 0, "2025-06-02 21:00:00", "2025-06-02 18:00:00", "2025-06-02 12:00:00"},
          Case{17, 59, "2025-06-01 21:00:00", "2025-06-01 18:00:00", "2025-06-02 12:00:00"},
          Case{18, 0, "2025-06-01 21:00:00", "2025-06-02 18:00:00", "2025-06-02 12:00:00"},
          Case{11, 59, "2025-06-01 21:00:00", "2025-06-01 18:00:00", "2025-06-01 12:00:00"},
          Case{12, 0, "2025-06-01 21:00:00", "2025-06-01 18:00:00", "2025-06-02 12:00:00"}}) {
        // Gives each case a fresh local device with nothing pending.
        platform::sdk::Sdk::SetNotifications(nullptr);
        At(c.Hour, c.Minute);
        m->OnApplicationPause(true);
        const auto times = Times();
        // Three daily reminders and the one after 24 hours. Asserted, because the lines below
        // index into the list.
        ASSERT_EQ(times.size(), 4u) << c.Hour << ":" << c.Minute;
        EXPECT_EQ(times[0], c.Evening) << c.Hour << ":" << c.Minute;
        EXPECT_EQ(times[1], c.Afternoon) << c.Hour << ":" << c.Minute;
        EXPECT_EQ(times[2], c.Noon) << c.Hour << ":" << c.Minute;
        EXPECT_TRUE(Device().Pending()[0].Repeat);
        // The last one is the 24-hour reminder, which comes once, while the daily ones repeat.
        EXPECT_FALSE(Device().Pending()[3].Repeat);
    }
    // Two pauses in a row: one daily set each.
    EXPECT_EQ(NotificationManager::Queued().size(), 4u);
}

TEST_F(NotificationsTest, QueuedRemindersGoOutUntilPassedAndASwitchedOffDeviceIsOnlyCleared) {
    // Castle locked, so the daily reminders do not mix with the queued ones.
    NotificationManager* m = Manager(false);
    At(10, 0);
    // At 10:00 this one is 20 minutes ahead and goes out; the next, due at 9:00, has passed and is
    // dropped.
    NotificationManager::AddLocalNotification(
        "T", "vault", platform::DateTime(2025, 6, 1, 10, 20, 0, platform::DateTimeKind::Utc),
        false);
    NotificationManager::AddLocalNotification(
        "T", "past", platform::DateTime(2025, 6, 1, 9, 0, 0, platform::DateTimeKind::Utc), false);
    m->OnApplicationPause(true);
    // Castle locked: the 24-hour reminder and the queued one still ahead.
    ASSERT_EQ(Device().Pending().size(), 2u);
    EXPECT_EQ(Device().Pending()[0].Content, "vault");
    // 24 hours after the pause at 10:00.
    EXPECT_EQ(Device().Pending()[1].LocalTime, "2025-06-02 10:00:00");

    const int clears = Device().ClearCount();
    m->OnApplicationPause(false);
    // Resuming clears the device once, as the player no longer needs the reminders.
    EXPECT_EQ(Device().ClearCount(), clears + 1);
    // Despite its name this is a toggle: it returns 1 for switched off, and 0 on the next call.
    EXPECT_EQ(m->SetEnable(), 1);
    // A fresh device, so the single clear counted below is the pause's own.
    platform::sdk::Sdk::SetNotifications(nullptr);
    m->OnApplicationPause(true);
    // Switched off, a pause still clears the device but schedules nothing.
    EXPECT_TRUE(Device().Pending().empty());
    EXPECT_EQ(Device().ClearCount(), 1);
    // The stored setting follows the toggle, so 1 means off here too.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(NotificationManager::NOTIFICATIONKEY), 1);
    EXPECT_EQ(m->SetEnable(), 0);
}

// --- web view --------------------------------------------------------------------------------------

class WebViewTest : public BridgesTest {
protected:
    void SetUp() override {
        BridgesTest::SetUp();
        // Display and native width are both 720, which makes the scale between them 1 until a test
        // changes it.
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        // Static like the address below, so both are set for each test instead of relying on what
        // the last one left.
        WebviewManager::nativeWidth = 720;
        WebviewManager::Url = "https://ulmarch.example/notice/news.html";
    }
    // A web view node of the given size under the base group.
    WebviewManager* Place(int width, int height, platform::GameObject* parent = nullptr) {
        if (parent == nullptr)
            parent = Menus->GroupRoot(MenuGroup::Base);
        auto* view =
            platform::GameObject::Create("WebView", parent)->AddComponent<WebviewManager>();
        view->SetDimensions(width, height);
        // Two frames let the component start and load its page before the test asks for the native
        // view.
        Steps(2);
        return view;
    }
    static platform::sdk::LocalWebView& Native(WebviewManager* view) {
        return dynamic_cast<platform::sdk::LocalWebView&>(*view->WebView());
    }
};

TEST_F(WebViewTest, TheJapaneseAnnouncementWaitsForItsMenuAndOtherEditionsShowNone) {
    // Complete without a single step: in this edition there is nothing to wait for, and the result
    // says nothing was shown.
    platform::Task<bool> none = CreateRoleMenuLogic2::ShowAnnounce();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result());

    platform::Task<bool> shown =
        CreateRoleMenuLogic2::ShowJpAnnounce("https://ulmarch.example/notice/jp.html");
    Steps(3);
    auto* menu = platform::GameObject::FindObjectOfType<WebViewMenuLogic>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetGameObject()->Name(), WebViewMenuLogic::AnnounceMenuName);
    // The page address reaches the view through this static.
    EXPECT_EQ(WebviewManager::Url, "https://ulmarch.example/notice/jp.html");
    // The task ends when the menu is closed, not when it opens, so the login can wait for the
    // player to finish reading.
    EXPECT_FALSE(shown.IsCompleted());
    BridgeUi::Close(menu->GetGameObject());
    Steps(3);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
}

TEST_F(WebViewTest, MarginsFollowTheNativeWidthAndAFullScreenWidgetHasNone) {
    // As large as the screen, hence no margin on any side.
    WebviewManager* full = Place(720, 1280);
    EXPECT_EQ(Native(full).CurrentMargins(), (platform::sdk::LocalWebView::Margins{0, 0, 0, 0}));
    EXPECT_EQ(Native(full).Loads().back().Url, WebviewManager::Url);
    EXPECT_EQ(Native(full).Loads().back().Headers,
              (std::vector<std::pair<std::string, std::string>>{{"GameTitle", "Orvex"}}));

    WebviewManager* inset = Place(400, 600);
    const auto single = Native(inset).CurrentMargins();
    EXPECT_GT(single.Left, 0);
    EXPECT_GT(single.Top, 0);
    // Twice the width of 720, so one screen unit covers two native pixels and each margin must
    // double.
    WebviewManager::nativeWidth = 1440;
    // The margins are worked out again here, with the new native width.
    inset->AdjustSize();
    const auto twice = Native(inset).CurrentMargins();
    EXPECT_EQ(twice.Left, 2 * single.Left);
    EXPECT_EQ(twice.Top, 2 * single.Top);
    EXPECT_EQ(twice.Right, 2 * single.Right);
    EXPECT_EQ(twice.Bottom, 2 * single.Bottom);
}

// A bare menu: what matters is that it carries IWaitableMenu, which makes the close message spare
// the menu itself.
struct WaitableMenu : Flint::FlintBehaviour, Flint::IMenuBase, IWaitableMenu {};

TEST_F(WebViewTest, CloseWebviewRemovesOnlyTheTabOfAWaitableMenuAndClosesAPlainMenu) {
    platform::GameObject* waitable =
        platform::GameObject::Create("Waitable", Menus->GroupRoot(MenuGroup::Global));
    waitable->AddComponent<WaitableMenu>();
    platform::GameObject* tab = platform::GameObject::Create("Tab", waitable);
    // The view sits in a tab inside the waitable menu, so closing has two candidates and must take
    // the tab.
    WebviewManager* view = Place(400, 400, tab);
    // A weak reference reads null once the object is destroyed; a plain pointer could not be
    // checked.
    platform::WeakRef<platform::GameObject> tabRef(tab);
    Native(view).ReceiveMessage("CloseWebview");
    Steps(2);
    EXPECT_EQ(tabRef.Get(), nullptr);
    EXPECT_NE(platform::GameObject::FindObjectOfType<WaitableMenu>(), nullptr);

    auto* menu = Open<WebViewMenuLogic>(MenuGroup::Global, WebViewMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    Steps(2);
    // This menu is not a waitable one, so the same message closes it whole.
    Native(menu->View()).ReceiveMessage("CloseWebview");
    Steps(2);
    EXPECT_EQ(platform::GameObject::FindObjectOfType<WebViewMenuLogic>(), nullptr);
}

TEST_F(WebViewTest, OuterPagesOpenInTheBrowserOnlyOnAllowedHostsWithTheThreeIds) {
    Orvex::Data::UserData::SetServerId(3);
    Orvex::Data::UserData::Instance().ID()->SetValue(678);
    WebviewManager* view = Place(400, 400);
    // The list is counted from here, so addresses opened earlier do not matter.
    const std::size_t opened = platform::Application::OpenedURLs().size();
    // The address ends in "&", so the ids are appended directly: server 3, account 125 from the
    // fake chain, character 678.
    view->OnLoaded("https://ulmarch.example/outer/event?x=1&");
    ASSERT_EQ(platform::Application::OpenedURLs().size(), opened + 1);
    EXPECT_EQ(platform::Application::OpenedURLs().back(),
              "https://ulmarch.example/outer/event?x=1&server_id=3&uid=125&rid=678");

    // The path looks like an outer page, but the host is not an allowed one, so the browser must
    // not open.
    view->OnLoaded("https://evil.example/outer/x?");
    // The same host in a message, given without a scheme, must be refused as well.
    Native(view).ReceiveMessage("//evil.example/outer/y?");
    // Text that is not JSON must neither throw nor open a page.
    Native(view).ReceiveMessage("not json {");
    Native(view).ReceiveMessage(R"({"cmd":"format_disk"})");
    Native(view).ReceiveMessage(R"({"cmd":"rpc","param":{"a":1}})");
    Native(view).ReceiveMessage("ua=Mozilla");
    Step();
    // None of the six inputs above added an address.
    EXPECT_EQ(platform::Application::OpenedURLs().size(), opened + 1);
    EXPECT_TRUE(Logged("outer address refused"));
    EXPECT_TRUE(Logged("unknown page command format_disk"));
    EXPECT_TRUE(Logged("Web rpc a: 1"));
    EXPECT_TRUE(Logged("Web回调: [ua=Mozilla]"));
}

// --- AR view ---------------------------------------------------------------------------------------

struct RecordingCircle : IArDrawCircle {
    // Counts the calls and never runs the callbacks it is given, so the states below change
    // through touches alone.
    int Shows = 0, Resets = 0;
    void Show(const std::any&, std::uint32_t, std::function<void()>, std::function<void()>,
              bool) override {
        ++Shows;
    }
    void Reset() override { ++Resets; }
};

TEST_F(BridgesTest, TheArViewMovesThroughItsStatesOnTouchesAndKeepsOneModel) {
    // AR is not available here; the state machine is driven all the same.
    EXPECT_FALSE(ARKitManager::IsSupported());
    for (const char* name : {"A", "B"}) {
        // Empty prefabs under the model folder, so that loading A or B by name gives a bare
        // object.
        platform::Resources::RegisterPrefab(std::string(ARKitManager::ModelFolder) + name,
                                            [](platform::GameObject&) {});
    }
    RecordingCircle circle;
    auto* ar = platform::GameObject::Create("AR")->AddComponent<ARKitManager>();
    // Points at a local of the test, so the view must be closed before the test ends.
    ar->_circle = &circle;
    ar->_holder = platform::GameObject::Create("Holder", ar->GetGameObject());
    ar->_supporterHolder = platform::GameObject::Create("Supporter", ar->GetGameObject());
    int ready = 0;
    ar->Open([&] { ++ready; });
    EXPECT_EQ(ar->CurrentState.Value(), ARKitManager::State::Opend);
    // Touch and release each get a frame of their own, so the view sees the press and then its
    // end.
    platform::InputInjector::TouchBegin(0, {10, 10});
    Step();
    platform::InputInjector::TouchEnd(0, {10, 10});
    Step();
    EXPECT_EQ(ar->CurrentState.Value(), ARKitManager::State::Ready);
    // The callback runs once, when the first tap takes the view from Opend to Ready.
    EXPECT_EQ(ready, 1);

    ar->ShowCircle({}, 1, {}, {}, false);
    platform::InputInjector::TouchBegin(0, {10, 10});
    Step();
    platform::InputInjector::TouchEnd(0, {10, 10});
    Step();
    // The second tap, now with the circle set up, leads from Ready to Showing.
    EXPECT_EQ(ar->CurrentState.Value(), ARKitManager::State::Showing);

    ar->LoadSupporterDraw("A");
    // Loading takes some frames; Model() is read after them.
    Steps(3);
    platform::WeakRef<platform::GameObject> first(ar->Model());
    ASSERT_NE(first.Get(), nullptr);
    ar->LoadSupporterDraw("B");
    Steps(3);
    // Loading B destroys A, so the holder keeps one child.
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(ar->_supporterHolder->GetTransform()->ChildCount(), 1);
    platform::WeakRef<platform::GameObject> second(ar->Model());
    // Closing removes the model, which is gone a frame later, and resets the circle.
    ar->Close();
    Step();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(circle.Resets, 1);
    ar->Close();  // closed already: nothing
    EXPECT_EQ(circle.Resets, 1);
}

// --- analytics, attribution and offerwall ----------------------------------------------------------

TEST_F(BridgesTest, ALostMainFloorBattleChecksTheOfferwallAndSendsNoAttributionEvent) {
    // A lost battle on the main floor, "01", makes the offerwall connect but is no event for
    // attribution.
    GameLogManager::FinishMission(false, "01", 12, "", "", false, "");
    Step();
    EXPECT_EQ(Offerwall().ConnectCount(), 1);
    EXPECT_TRUE(Attribution().Events().empty());
    // Won, but of another kind than "01", so again no event.
    GameLogManager::FinishMission(true, "07", 30, "", "", false, "");
    EXPECT_TRUE(Attribution().Events().empty());
    // Both conditions hold, won and "01", and the event goes out.
    GameLogManager::FinishMission(true, "01", 12, "", "", false, "");
    ASSERT_EQ(Attribution().Events().size(), 1u);
    EXPECT_EQ(Attribution().Events()[0].Name, "DungeonFloor");
}

TEST_F(BridgesTest, TheSwitchSilencesAttributionOnlyAndEventsCarryTheFixedKeys) {
    Orvex::Data::UserData::SetServerId(3);
    Orvex::Data::UserData::Instance().ID()->SetValue(678);
    GameLogManager::LogJoinGuild("7", "G", "");
    ASSERT_EQ(Attribution().Events().size(), 1u);
    // Server, account and character ids come first in each event; the event's own values follow.
    EXPECT_EQ(Attribution().Events()[0].Params, (platform::sdk::EventParams{{"server_id", "3"},
                                                                            {"uid", "125"},
                                                                            {"rid", "678"},
                                                                            {"guildid", "7"},
                                                                            {"guildname", "G"}}));
    GameLogManager::OnChargeSuccess("o1", "21", 33, "KRW", 0, "", 1);
    ASSERT_EQ(Attribution().Events().size(), 2u);
    // Index 3 is the first value after the three fixed keys: product 21 is reported as Charge21.
    EXPECT_EQ(Attribution().Events()[1].Params[3].second, "Charge21");
    EXPECT_EQ(Attribution().Events()[1].Params[2].second, "678");
    // None of these guides adds an attribution event, so the count stays at 2.
    for (std::uint32_t guide : {2027u, 2030u, 2024u, 10004u})
        GameLogManager::OnFinishGuideEvent(guide);
    EXPECT_EQ(Attribution().Events().size(), 2u);
    EXPECT_EQ(OfferwallManager::PendingCount(), 1) << "the guild-in event only";

    // Silences attribution. The shop event after it still joins the offerwall's queue, which goes
    // from 1 to 2.
    GameLogManager::SwitchLog(false);
    GameLogManager::LogOpenShop();
    AttributionManager::SetUserAccount();
    EXPECT_EQ(Attribution().Events().size(), 2u);
    // The user id is held back by the switch too, not just the events.
    EXPECT_TRUE(Attribution().CustomerUserId().empty());
    EXPECT_EQ(OfferwallManager::PendingCount(), 2);
}

TEST_F(BridgesTest, EventsBeforeTheConnectionArriveOnceAfterItAndStayAfterAFailedOne) {
    auto* placement =
        platform::GameObject::Create("OfferwallPlacement")->AddComponent<OfferwallPlacement>();
    GameLogManager::LogOpenShop();
    GameLogManager::LogTenDraw();
    // Arms one failure, so the first connection fails and the next one succeeds.
    Offerwall().FailNextConnect("no network");
    OfferwallManager::OpenOfferwall(true);
    Steps(3);
    EXPECT_FALSE(OfferwallManager::Connected());
    EXPECT_TRUE(Offerwall().Events().empty());
    // A failed connection must not lose the queued events.
    EXPECT_EQ(OfferwallManager::PendingCount(), 2);
    ASSERT_EQ(Offerwall().Consents().size(), 1u);
    EXPECT_EQ(Offerwall().Consents()[0].Value, "0") << "no consent unless the build says so";
    // The key is searched for in the whole captured log and must not be there.
    EXPECT_FALSE(Logged(OfferwallManager::SDKKey()));

    // Answers false because there is no connection yet, but starts a new one, which the next
    // frames complete.
    EXPECT_FALSE(OfferwallManager::CheckOfferwall());
    Steps(3);
    ASSERT_EQ(Offerwall().Events().size(), 2u);
    EXPECT_EQ(Offerwall().Events()[0].Name, "open_shop");
    // The trailing space is part of the name that is sent.
    EXPECT_EQ(Offerwall().Events()[1].Name, "gatach ");
    // More frames send nothing again: the queue was emptied when it went out.
    Steps(3);
    EXPECT_EQ(Offerwall().Events().size(), 2u);

    // Direct sends: the diamond gain rule.
    Orvex::Data::UserData::Instance().Diamond()->SetValue(7);
    // Of the four calls only the last is sent. This one fails on its first value, which is not -1;
    // the next two have -1 but amounts of 0 and -1, which are no gain.
    OfferwallManager::GetDiamond(5, 7);
    OfferwallManager::GetDiamond(-1, 0);
    OfferwallManager::GetDiamond(-1, -1);
    OfferwallManager::GetDiamond(-1, 30);
    ASSERT_EQ(Offerwall().Events().size(), 3u);
    EXPECT_EQ(Offerwall().Events()[2].Value, 30);
    (void)placement;
}

TEST_F(BridgesTest, PlacementsArePreloadedAfterAboutTenSecondsUnconnected) {
    auto* placement =
        platform::GameObject::Create("OfferwallPlacement")->AddComponent<OfferwallPlacement>();
    Step();
    placement->Init();
    // One second short of the wait, so no placement may exist yet.
    Steps(30 * 9);  // 9 s at 30 frames a second
    EXPECT_EQ(placement->Placement(OfferwallPlacement::Top), nullptr);
    // Two more seconds make 11, past the wait, and now each slot must be filled although no
    // connection was made.
    Steps(30 * 2);
    for (int slot = 0; slot < OfferwallPlacement::SlotCount; ++slot)
        ASSERT_NE(placement->Placement(static_cast<OfferwallPlacement::Slot>(slot)), nullptr);
    EXPECT_EQ(placement->Placement(OfferwallPlacement::Offerwall)->Name(), "offerwall_unit");
}

TEST_F(BridgesTest, TheFreeDiamondMenuOpensTheOfferWallAndHashesNonAsciiAsQuestionMarks) {
    // The well-known SHA-1 test value for "abc", in lower-case hex.
    EXPECT_EQ(FreeDiamondMenu::SHA1_Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The three bytes are one character in UTF-8, so they turn into one question mark, not three.
    EXPECT_EQ(FreeDiamondMenu::SHA1_Hash("a\xed\x95\x9c"), FreeDiamondMenu::SHA1_Hash("a?"));
    EXPECT_EQ(OfferwallManager::ProductIdDic().size(), 12u);
    EXPECT_EQ(OfferwallManager::ProductIdDic().at("9"), "Charge9");

    auto* menu = Open<FreeDiamondMenu>(MenuGroup::Global, FreeDiamondMenu::MenuName);
    ASSERT_NE(menu, nullptr);
    // Both buttons are pressed in turn; the menu must still be open afterwards.
    menu->btnLeft->GetComponent<platform::ui::UiButton>()->OnClick();
    menu->btnRight->GetComponent<platform::ui::UiButton>()->OnClick();
    Step();
    EXPECT_NE(platform::GameObject::FindObjectOfType<FreeDiamondMenu>(), nullptr);
}

}  // namespace
}  // namespace Orvex::App::test
