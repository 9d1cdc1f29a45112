// The platform bridges through the running local server: a guest logs in through the channel
// bridge and enters the game, binds the account from the binding menu, pauses (the reminders of a
// character whose main castle is unlocked) and resumes, opens the notice page, which closes itself,
// and sees the offerwall events queued before the connection arrive once.
#include "LoginFixture.h"

#include "app/bridges/GameCenterBindingMenu.h"
#include "app/bridges/GameLogManager.h"
#include "app/bridges/NotificationManager.h"
#include "app/bridges/OfferwallManager.h"
#include "app/bridges/OfferwallPlacement.h"
#include "app/bridges/SDKEventHandler.h"
#include "app/bridges/WebViewMenuLogic.h"
#include "app/bridges/WebviewManager.h"
#include "DataStructs/UserData.pb.h"
#include "net/ReactiveWebRequest.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/LocalOfferwall.h"
#include "platform/sdk/LocalWebView.h"

namespace Orvex::App::test {
namespace {

class BridgesLocalServerTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        NotificationManager::ResetRun();
        OfferwallManager::ResetRun();
    }
    void TearDown() override {
        OfferwallManager::ResetRun();
        LoginFixture::TearDown();
    }
};

TEST_F(BridgesLocalServerTest, GuestLoginBindPauseResumeNoticeAndQueuedOfferwallEvents) {
    using platform::sdk::LocalChannelSdk;
    auto& channel = dynamic_cast<LocalChannelSdk&>(platform::sdk::Sdk::Channel());
    auto& offerwall = dynamic_cast<platform::sdk::LocalOfferwall&>(platform::sdk::Sdk::Offerwall());
    auto& device =
        dynamic_cast<platform::sdk::LocalNotifications&>(platform::sdk::Sdk::Notifications());

    GameLogManager::LogOpenShop();  // queued: the offerwall is not connected yet
    platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
    platform::GameObject::Create("OfferwallPlacement")->AddComponent<OfferwallPlacement>();
    AppManager* app = CreateApp();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    const std::uint32_t id = EnteredIds.front();

    // The new character is reported as created, then as entering.
    ASSERT_EQ(channel.RoleReports().size(), 2u);
    EXPECT_EQ(channel.RoleReports()[0].Kind, LocalChannelSdk::ReportKind::CreateRole);
    EXPECT_EQ(channel.RoleReports()[1].Kind, LocalChannelSdk::ReportKind::EnterGame);
    EXPECT_EQ(channel.RoleReports()[1].Role.roleId, std::to_string(id));

    // The main castle unlocked on the server; the next login brings it into the player state.
    {
        auto character = Server.State().FindCharacter(id);
        ASSERT_TRUE(character.has_value());
        Orvex::Data::CharacterDataProto record;
        record.ParseFromString(character->Data);
        record.set_systemunlock(record.systemunlock() | 2);  // MainCastle
        Server.State().SetCharacterData(id, record.SerializeAsString());
    }
    app->Logout();
    ASSERT_TRUE(Wait([&] { return !app->IsLoggingOut(); }));
    platform::GameObject::FindObjectOfType<CreateRoleMenuLogic2>()->Auth();
    ASSERT_TRUE(Wait([&] { return EnteredIds.size() == 2; })) << Tail();
    EXPECT_EQ(EnteredIds.back(), id);
    Server.ClearRequests();

    // Binding from the binding menu: the channel's login now binds.
    platform::GameObject* opened = nullptr;
    [](IAppMenus* m, platform::GameObject*& out) -> platform::Task<void> {
        out = co_await m->PopMenu(MenuGroup::MainMenu, GameCenterBindingMenu::MenuName, true);
    }(Menus.get(), opened);
    ASSERT_NE(opened, nullptr);
    opened->GetComponent<GameCenterBindingMenu>()->Binding();
    ASSERT_TRUE(Wait([&] { return channel.Binds().size() == 1; })) << Tail();
    EXPECT_EQ(Bodies("/ChannelBase/Bind").size(), 1u);
    EXPECT_TRUE(Bodies("/ChannelBase/Auth2").empty());  // a binding login never authenticates
    EXPECT_EQ(platform::GameObject::FindObjectOfType<GameCenterBindingMenu>(), nullptr);
    EXPECT_NE(std::find(Dialogs.Floats.begin(), Dialogs.Floats.end(), "账号绑定成功"),
              Dialogs.Floats.end());

    // Pause: the three daily reminders and the 24-hour one; resume clears them.
    platform::Engine::Instance().ApplicationPause(true);
    ASSERT_EQ(device.Pending().size(), 4u);
    EXPECT_EQ(device.Pending()[0].LocalTime.substr(11), "21:00:00");
    EXPECT_EQ(device.Pending()[1].LocalTime.substr(11), "18:00:00");
    EXPECT_EQ(device.Pending()[2].LocalTime.substr(11), "12:00:00");
    const int clears = device.ClearCount();
    platform::Engine::Instance().ApplicationPause(false);
    EXPECT_EQ(device.ClearCount(), clears + 1);

    // The notice page the local server serves closes itself.
    const std::string notice = Server.BaseUrl() + "/notice/news.html";
    std::optional<platform::Bytes> page;
    bool fetched = false;
    [](std::string url, std::optional<platform::Bytes>& out, bool& done) -> platform::Task<void> {
        out = co_await Orvex::Net::ReactiveWebRequest::GetAsync(url, true);
        done = true;
    }(notice, page, fetched);
    ASSERT_TRUE(Wait([&] { return fetched; }));
    ASSERT_TRUE(page.has_value());
    EXPECT_NE(std::string(page->begin(), page->end()).find("CloseWebview"), std::string::npos);
    bool closed = false;
    [](std::string url, bool& done) -> platform::Task<void> {
        co_await WebViewMenuLogic::Open(url);
        done = true;
    }(notice, closed);
    Steps(3);
    auto* menu = platform::GameObject::FindObjectOfType<WebViewMenuLogic>();
    ASSERT_NE(menu, nullptr);
    auto& view = dynamic_cast<platform::sdk::LocalWebView&>(*menu->View()->WebView());
    ASSERT_FALSE(view.Loads().empty());
    EXPECT_EQ(view.Loads().back().Url, notice);
    view.ReceiveMessage("CloseWebview");
    ASSERT_TRUE(Wait([&] { return closed; }));

    // The shop event queued before the connection arrived exactly once.
    EXPECT_TRUE(OfferwallManager::Connected());
    const auto& events = offerwall.Events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return e.Name == "open_shop"; }),
              1);
}

}  // namespace
}  // namespace Orvex::App::test
