// The login chain through the running local server: a fresh guest creates a character, logs in with
// the empty bundle's checksum, downloads the bundle, logs in again and enters the game with the record
// in the player state; a second login after logout needs neither creation nor download. Then the name
// rule and the reading of the created id.
#include "AppFixture.h"

#include <thread>

#include "app/bridges/SDKEventHandler.h"
#include "app/login/CreateRoleMenuLogic2.h"
#include "app/login/UIShowCreateUser.h"
#include "devserver/DevServer.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Application.h"
#include "platform/sdk/Sdk.h"
#include "state/model/UserData.h"

namespace Orvex::App::test {
namespace {

// Runs the whole login against a local HTTP server that the fixture owns, and judges it from three
// sides: the ids handed to AppManager::Entered, the request bodies the server recorded, and the
// captured log. SetUp starts the server first, because the centre address is read from it, and
// then sets the statics that let the menu log in unattended. Those statics outlive a test, so
// TearDown undoes them. The last tests need no server and check pure rules on addresses, names and
// ids.
class LoginTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Server.Start();
        Orvex::Net::OXRestClient::SetCenterAddress(
            Orvex::Net::OXRestClient::SwitchServer::内网测试服, Server.CenterUrl());
        platform::sdk::Sdk::UseLocal();
        CreateRoleMenuLogic2::Install();
        Menus = std::make_unique<AppMenuHost>(720, 1280, platform::ui::DynamicFont::Fixed());
        AppSeams::Current().Menus = Menus.get();
        CreateRoleMenuLogic2::AutoLoginName = "Ann";
        // A static that an earlier test may have left set; it is put back before the app of this
        // test exists.
        CreateRoleMenuLogic2::AutoPressed = false;
        AppManager::Entered = [this](std::uint32_t id) { EnteredIds.push_back(id); };
        platform::Application::Configure({.Version = "1.4.2_beta3"});
    }
    void TearDown() override {
        // The callback captures this fixture, so it must be gone before the fixture is; otherwise
        // a later login would write into a dead EnteredIds.
        AppManager::Entered = nullptr;
        CreateRoleMenuLogic2::AutoLoginName.reset();
        Orvex::Data::UserData::Instance().Clear();
        // The base teardown runs while the server is still up; the server is stopped only
        // afterwards.
        AppFixture::TearDown();
        Server.Stop();
        Orvex::Net::OXTCPManager::Token.clear();
        platform::Application::Configure({});
    }
    static bool Wait(const std::function<bool()>& done) { return StepUntilServed(done); }
    // The last 25 log lines of interest, for failure messages. It walks from the newest line back
    // and puts each in front of the text so far, so the result reads oldest first. Skipped
    // progress and config lines do not count towards the 25.
    std::string Tail() const {
        std::string out;
        int shown = 0;
        for (auto it = Lines.rbegin(); it != Lines.rend() && shown < 25; ++it) {
            if (it->find("OnProgress") != std::string::npos ||
                it->find("Config") != std::string::npos)
                continue;
            out = *it + "\n" + out;
            ++shown;
        }
        return out;
    }
    // Matches the end of the request path, so callers can leave out the server's prefix: for
    // "/UlmarchGame/Login/Create" (25 characters) and "/Login/Create" (13) the comparison starts
    // at 12. The size check must come first, since a shorter request path would make the unsigned
    // subtraction wrap.
    std::vector<std::string> Bodies(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& r : Server.Requests()) {
            if (r.Path.size() >= path.size() &&
                r.Path.compare(r.Path.size() - path.size(), path.size(), path) == 0)
                out.push_back(r.Body);
        }
        return out;
    }

    devserver::DevServer Server;
    std::vector<std::uint32_t> EnteredIds;
    // A second server that a test puts in place of Server; null until then.
    std::unique_ptr<devserver::DevServer> Stale;
};

TEST_F(LoginTest, AFreshGuestCreatesLogsInDownloadsAndEntersThenLogsInAgainPlainly) {
    platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
    AppManager* app = CreateApp();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); }));
    const auto characters = Server.State().Characters(1);
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].Name, "Ann");
    EXPECT_EQ(EnteredIds.front(), characters[0].Id);
    EXPECT_EQ(Orvex::Data::UserData::Instance().ID()->Value(), characters[0].Id);
    EXPECT_EQ(AppManager::LoginCharacterId, characters[0].Id);

    const auto logins = Bodies("/Login/AuthWithVersion");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_NE(logins[0].find("config=D41D8CD98F"), std::string::npos);
    EXPECT_EQ(logins[1].find("config=D41D8CD98F"), std::string::npos);
    // The configured version is "1.4.2_beta3"; the "&" straight after 1.4.2 shows that the suffix
    // is cut off before sending.
    EXPECT_NE(logins[0].find("clientVersion=1.4.2&"), std::string::npos);
    EXPECT_EQ(Bodies("/Login/Create").size(), 1u);

    // After logout the auth face works again: the menu opened anew, not initialised.
    Server.ClearRequests();
    app->Logout();
    // The logout takes frames to finish, so the cleared id and the menu's state are read only
    // after it.
    ASSERT_TRUE(Wait([&] { return !app->IsLoggingOut(); }));
    EXPECT_EQ(AppManager::LoginCharacterId, 0u);
    auto* menu = platform::GameObject::FindObjectOfType<CreateRoleMenuLogic2>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->State(), CreateRoleMenuLogic2::CreateType::Auth);
    menu->Auth();
    // EnteredIds still holds the first entry, so the second login is the one that brings it to
    // two.
    ASSERT_TRUE(Wait([&] { return EnteredIds.size() == 2; })) << Tail();
    EXPECT_EQ(EnteredIds.back(), characters[0].Id);
    EXPECT_TRUE(Bodies("/Login/Create").empty());
    EXPECT_EQ(Bodies("/Login/AuthWithVersion").size(), 1u);
    EXPECT_EQ(Bodies("/Login/GetData").size(), 1u);
}

TEST_F(LoginTest, TheThirdOutOfDateReplyInARowGivesUpAndLogsOut) {
    Server.Stop();
    devserver::DevServerOptions options;
    options.AlwaysOutOfDate = true;
    Stale = std::make_unique<devserver::DevServer>(options);
    Stale->Start();
    // SetUp pointed the client at Server, which is now stopped; this must be set again before the
    // app is created.
    Orvex::Net::OXRestClient::SetCenterAddress(Orvex::Net::OXRestClient::SwitchServer::内网测试服,
                                               Stale->CenterUrl());
    platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
    AppManager* app = CreateApp();
    ASSERT_TRUE(Wait([&] { return Count("配置更新失败了") >= 1; })) << Tail();
    EXPECT_EQ(Stale->CountRequests("/UlmarchGame/Login/AuthWithVersion"), 3u);
    ASSERT_TRUE(Wait([&] { return app->IsLoggingOut(); }));
    EXPECT_EQ(AppManager::LoginCharacterId, 0u);
    EXPECT_TRUE(EnteredIds.empty());
    ASSERT_TRUE(Wait([&] { return !app->IsLoggingOut(); }));
    // The count of out-of-date replies is back at zero once the logout is over, so it does not
    // carry into a later login.
    EXPECT_EQ(app->SyncCfgCount(), 0);
    Stale->Stop();
}

TEST(LoginRulesTest, OnlyWebAndStoreAddressesOpenForAnUpdate) {
    // The scheme decides, in either case of letters; an address with no scheme at all is refused
    // below.
    for (const char* ok :
         {"https://store.example/app", "HTTP://x", "market://details?id=com.ulmarch.client"}) {
        EXPECT_TRUE(AppManager::IsOpenableUpdateUrl(ok)) << ok;
    }
    for (const char* bad :
         {"file:///etc/passwd", "intent://run", "javascript:alert(1)", "", "store.example"}) {
        EXPECT_FALSE(AppManager::IsOpenableUpdateUrl(bad)) << bad;
    }
}

TEST(CreateUserRulesTest, NamesWithWhitespaceOfAnyKindAreRefused) {
    // The third name holds the ideographic space U+3000 as UTF-8. Its literal is split because "b"
    // is a hex digit and would otherwise be read as part of the \x80 escape.
    for (const char* bad : {"a b", "a\tb",
                            "a\xe3\x80\x80"
                            "b",
                            " ", "x\n"}) {
        EXPECT_FALSE(UIShowCreateUser::CheckInputIsValidName(bad)) << bad;
    }
    // The empty name passes this rule, which looks only for whitespace; refusing it is left to the
    // server.
    for (const char* good : {"", "Ann", "이름", "<b>Ann</b>"})
        EXPECT_TRUE(UIShowCreateUser::CheckInputIsValidName(good)) << good;
}

TEST(CreateUserRulesTest, TheCreatedIdIsReadWithACheck) {
    EXPECT_EQ(UIShowCreateUser::ParseCreatedId("42"), 42u);
    EXPECT_EQ(UIShowCreateUser::ParseCreatedId("4294967295"), 4294967295u);
    // 4294967296 is one above the largest 32-bit value and would wrap to 0 if merely cast. "-1"
    // and " 7" are forms that strtoul would accept, so they pin a stricter reading.
    for (const char* bad : {"", "abc", "-1", "12x", "4294967296", " 7"}) {
        EXPECT_FALSE(UIShowCreateUser::ParseCreatedId(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace Orvex::App::test
