// The login menu's faces through the running local server: the server list with the list rules
// (tags, DevOnly, Offline), the stored server and role index per account, a suspended character,
// the update check of an accepted login, a refused login, and the account move menus.
#include "LoginFixture.h"

#include "app/bridges/BridgeUi.h"
#include "app/bridges/SDKEventHandler.h"
#include "app/login/AccountMoveInMenu.h"
#include "app/login/AccountMoveOutMenu.h"
#include "app/login/UIShowServerList.h"
#include "app/login/UIShowServerOne.h"
#include "DataStructs/UserData.pb.h"
#include "net/RefusalShow.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::App::test {
namespace {

using platform::GameObject;

// Steers the login through stored preferences, server options and scripted dialog answers, then
// checks what was shown, which requests the server got and which character entered. All of these
// are set before Start, because the login finger taps through the menu by itself once the app
// runs; StopLoginFinger hands the menu over to the test. Preferences outlive a test, so they are
// wiped before and after it. Wait runs frames until something has happened, while Steps gives an
// unwanted effect the time to appear.
class LoginMenusTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        platform::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        platform::PlayerPrefs::DeleteAll();
        LoginFixture::TearDown();
    }
    // The CreateApp called here is the login fixture's, which also puts the login finger in the
    // scene while LoginName is set.
    AppManager* Start() {
        GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
        return CreateApp();
    }
    // The server list once it waits with its entries built.
    UIShowServerList* WaitForList() {
        // Looked up again on each poll, since the list does not exist until the menu opens it.
        // Null means that the wait ran out, so callers check it first.
        UIShowServerList* list = nullptr;
        const bool shown = Wait([&] {
            list = GameObject::FindObjectOfType<UIShowServerList>();
            return list != nullptr && list->Waiting() && !list->Entries(list->_serverList).empty();
        });
        return shown ? list : nullptr;
    }
    // Order and duplicates are kept, so comparing the names checks both.
    static std::vector<std::string> Names(const std::vector<UIShowServerOne*>& entries) {
        std::vector<std::string> out;
        for (const UIShowServerOne* e : entries)
            out.push_back(e->ServerData.name());
        return out;
    }
    int Floated(const std::string& text) const {
        return static_cast<int>(std::count(Dialogs.Floats.begin(), Dialogs.Floats.end(), text));
    }
    template <class Menu>
    Menu* Open(const char* name) {
        GameObject* opened = nullptr;
        // The lambda captures nothing on purpose: its parameters are kept in the coroutine's
        // frame, while captures would die with the temporary lambda at the end of the statement.
        // The opened object comes back through the reference, which the wait below watches.
        [](IAppMenus* m, const char* n, GameObject*& out) -> platform::Task<void> {
            out = co_await m->PopMenu(MenuGroup::Global, n, true);
        }(Menus.get(), name, opened);
        Wait([&] { return opened != nullptr; });
        // Null both when the menu never opened and when it lacks the component asked for.
        return opened != nullptr ? opened->GetComponent<Menu>() : nullptr;
    }
    static devserver::DevServerOptions WithExtraServers() {
        devserver::DevServerOptions options;
        options.ExtraServers = true;
        return options;
    }
};

TEST_F(LoginMenusTest, AStoredServerThatIsGoneOpensTheListWhichKeepsTheRulesAndRefusesOffline) {
    Restart(WithExtraServers());
    // The key ends in the account id. The AccountId check below confirms that the guest really is
    // account 1, without which this entry would go unread.
    platform::PlayerPrefs::SetString("LastSelectedServer1", "Gone");  // the fresh guest's account
    AppManager* app = Start();
    UIShowServerList* list = WaitForList();
    ASSERT_NE(list, nullptr) << Tail();
    EXPECT_EQ(app->AccountId, 1u);
    EXPECT_EQ(GameObject::FindObjectOfType<CreateRoleMenuLogic2>()->State(),
              CreateRoleMenuLogic2::CreateType::ServerList);

    // No server carries this client's identifier: the untagged ones, DevOnly left out (no server has
    // this version), Offline kept; the first two also recommended.
    const std::vector<UIShowServerOne*> entries = list->Entries(list->_serverList);
    // The first and third entries are two servers with the same name, so later checks tell them
    // apart by server id.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"本地服", "港湾服", "本地服"}));
    EXPECT_EQ(Names(list->Entries(list->_recommendGrid)),
              (std::vector<std::string>{"本地服", "港湾服"}));
    // One request fills both the full list and the recommended grid.
    EXPECT_EQ(Bodies("/ServerListConfig/GetList").size(), 1u);

    // Nothing has been picked yet, so confirming asks for a server and leaves the list open.
    list->OnConfirmClicked();
    EXPECT_EQ(Floated("请选择一个服务器"), 1);
    // An offline server can be picked; it is the confirmation that refuses it, and the list goes
    // on waiting.
    entries[1]->OnServerClick();
    list->OnConfirmClicked();
    EXPECT_EQ(Floated("服务器维护中~"), 1);
    EXPECT_TRUE(list->Waiting());

    entries[0]->OnServerClick();
    EXPECT_FALSE(entries[1]->Selected());
    list->OnConfirmClicked();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    // The id proves that the first of the two equally named servers was entered, which the stored
    // name below could not show.
    EXPECT_EQ(Orvex::Data::UserData::ServerId(), 1);
    EXPECT_EQ(platform::PlayerPrefs::GetString("LastSelectedServer1"), "本地服");
}

TEST_F(LoginMenusTest, AVersionServedOnlyByDevOnlyServersListsThose) {
    // The reverse of the first test's rule: with this version the DevOnly server is the one
    // listed, and the untagged servers drop out.
    platform::Application::Configure({.Version = "9.9.9"});
    Restart(WithExtraServers());
    platform::PlayerPrefs::SetString("LastSelectedServer1", "Gone");
    Start();
    UIShowServerList* list = WaitForList();
    ASSERT_NE(list, nullptr) << Tail();
    EXPECT_EQ(Names(list->Entries(list->_serverList)), std::vector<std::string>{"测试服"});
}

TEST_F(LoginMenusTest, OfTwoServersWithTheStoredNameTheFirstIsTaken) {
    Restart(WithExtraServers());
    platform::PlayerPrefs::SetString("LastSelectedServer1", "本地服");
    Start();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    EXPECT_EQ(Orvex::Data::UserData::ServerId(), 1);
    // No list object exists, so the stored name was enough to choose a server without asking.
    EXPECT_EQ(GameObject::FindObjectOfType<UIShowServerList>(), nullptr);
}

TEST_F(LoginMenusTest, AfterLogoutABadRoleIndexTakesTheFirstAndASuspendedCharacterStaysOut) {
    AppManager* app = Start();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    const std::uint32_t id = EnteredIds.front();
    // The default of -1 tells a stored index 0 from no stored index at all.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("LastSelectedRoleIndex1", -1), 0);

    app->Logout();
    ASSERT_TRUE(Wait([&] { return !app->IsLoggingOut(); }));
    auto character = Server.State().FindCharacter(id);
    ASSERT_TRUE(character.has_value());
    // The stored record is parsed, changed in one flag and written back whole, so the character's
    // other data stays as it was.
    Orvex::Data::CharacterDataProto record;
    record.ParseFromString(character->Data);
    record.set_suspended(true);
    Server.State().SetCharacterData(id, record.SerializeAsString());
    // The account has a single character, so index 7 is out of range and the first one has to be
    // shown instead.
    platform::PlayerPrefs::SetInt("LastSelectedRoleIndex1", 7);
    // Drops the first login's requests, so the counts below belong to the second login alone.
    Server.ClearRequests();

    // Without the auto-login the character face waits for the enter button.
    StopLoginFinger();
    auto* menu = GameObject::FindObjectOfType<CreateRoleMenuLogic2>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->_btnAuth->ActiveSelf());
    menu->Auth();
    ASSERT_TRUE(Wait([&] {
        return menu->State() == CreateRoleMenuLogic2::CreateType::ShowCharacter;
    })) << Tail();
    ASSERT_TRUE(menu->SelectedUser().has_value());
    EXPECT_EQ(menu->SelectedUser()->id(), id);
    EXPECT_FALSE(menu->_btnAuth->ActiveSelf());
    ASSERT_TRUE(menu->_btnEnter->ActiveSelf());
    const auto fetched = Bodies("/Login/GetData");
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_NE(fetched[0].find("id=" + std::to_string(id)), std::string::npos);
    // Showing a suspended character gives no message by itself; the refusal comes with the press
    // on the enter button.
    Steps(10);
    EXPECT_EQ(Floated("账号已被封禁！"), 0);
    menu->_btnEnter->GetComponent<platform::ui::UiButton>()->OnClick();
    EXPECT_EQ(Floated("账号已被封禁！"), 1);
    // Time for a login request to go out if the press had wrongly started one.
    Steps(30);
    EXPECT_TRUE(Bodies("/Login/AuthWithVersion").empty());
    EXPECT_EQ(EnteredIds.size(), 1u);
    EXPECT_EQ(GameObject::FindObjectOfType<CreateRoleMenuLogic2>(), menu);  // the menu stays
}

TEST_F(LoginMenusTest, ARefusedLoginShowsItsMessageAndGoesNoFurther) {
    AppManager* app = Start();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    Server.ClearRequests();
    Dialogs.Answer.reset();
    // Counted beforehand, so that an earlier question cannot end the wait.
    const std::size_t asked = Dialogs.Questions.size();
    app->DoLogin(EnteredIds.front() + 1000, false);  // not a character of this account
    ASSERT_TRUE(Wait([&] { return Dialogs.Questions.size() > asked; })) << Tail();
    EXPECT_EQ(Dialogs.Questions.back(), "角色不存在");
    Dialogs.Answer = true;
    Steps(30);
    // Neither a config download nor an entry followed.
    EXPECT_EQ(Bodies("/Login/AuthWithVersion").size(), 1u);
    EXPECT_EQ(EnteredIds.size(), 1u);
    EXPECT_EQ(platform::Application::QuitCount(), 0);
}

// The update check of an accepted login: a newer "ClientVer" asks with the reply's message; a forced
// update quits whatever the answer; the store page opens only when the reply names one.
struct UpdateCase {
    // Also the suffix of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* Name;
    // Added to the server's login reply through LoginExtraParams.
    std::map<std::string, std::string> Params;
    // What the player answers if asked; the three flags after it are the expected outcome.
    bool Answer;
    bool Asks;
    bool Quits;
    bool Opens;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.Name; }
};

// The parameter interface is added by itself because LoginMenusTest already brings in the
// GoogleTest base class; TestWithParam would bring in a second one.
class UpdateCheckTest : public LoginMenusTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCheckTest, AsksOnlyForANewerVersionAndQuitsWhenForcedOrAccepted) {
    const UpdateCase& c = GetParam();
    devserver::DevServerOptions options;
    options.LoginExtraParams = c.Params;
    Restart(options);
    Dialogs.Answer = c.Answer;
    Start();
    // A case ends either in an entry or in a quit, so waiting for the entry alone would run out in
    // the quitting cases. The checks below also hold that the two never come together.
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty() || platform::Application::QuitCount() > 0; }))
        << Tail();
    EXPECT_EQ(!Dialogs.Questions.empty(), c.Asks);
    EXPECT_EQ(platform::Application::QuitCount() > 0, c.Quits);
    EXPECT_EQ(EnteredIds.empty(), c.Quits);
    const std::vector<std::string> opened = platform::Application::OpenedURLs();
    EXPECT_EQ(opened, c.Opens ? std::vector<std::string>{"https://store.example/ulmarch"}
                              : std::vector<std::string>{});
}

// The test above spells the same address out, as it stands before this constant; the two must
// change together.
const std::string Store = "https://store.example/ulmarch";

// The four flags are Answer, Asks, Quits and Opens. NewerForcedDeclined answers no and still quits
// and opens the store, while the same answer in NewerOptionalDeclined lets the login go on to its
// entry. A ClientVer of 1.4.2 is not newer than the client's 1.4.2_beta3, and "soon" is no
// version, so neither asks even though the update is forced.
INSTANTIATE_TEST_SUITE_P(
    Login, UpdateCheckTest,
    ::testing::Values(
        UpdateCase{"SameVersionForced",
                   {{"ClientVer", "1.4.2"}, {"ForceUpdate", "True"}, {"UpdateUrlGoogle", Store}},
                   true,
                   false,
                   false,
                   false},
        UpdateCase{"NewerForcedDeclined",
                   {{"ClientVer", "1.5.0"}, {"ForceUpdate", "True"}, {"UpdateUrlGoogle", Store}},
                   false,
                   true,
                   true,
                   true},
        UpdateCase{"NewerOptionalAccepted",
                   {{"ClientVer", "1.5.0"}, {"ForceUpdate", "False"}, {"UpdateUrlGoogle", Store}},
                   true,
                   true,
                   true,
                   true},
        UpdateCase{"NewerOptionalDeclined",
                   {{"ClientVer", "1.5.0"}, {"ForceUpdate", "False"}, {"UpdateUrlGoogle", Store}},
                   false,
                   true,
                   false,
                   false},
        UpdateCase{"NewerForcedWithoutAddress",
                   {{"ClientVer", "1.5.0"}, {"ForceUpdate", "True"}},
                   true,
                   true,
                   true,
                   false},
        UpdateCase{"UnreadableVersionSkipsTheCheck",
                   {{"ClientVer", "soon"}, {"ForceUpdate", "True"}, {"UpdateUrlGoogle", Store}},
                   true,
                   false,
                   false,
                   false}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.Name); });

TEST_F(LoginMenusTest, AMoveCodeShowsItsDateAndAMoveInReportsTheTypedIdOrZero) {
    Start();
    ASSERT_TRUE(Wait([&] { return !EnteredIds.empty(); })) << Tail();
    const std::uint32_t id = EnteredIds.front();

    auto* out = Open<AccountMoveOutMenu>(AccountMoveOutMenu::MenuName);
    ASSERT_NE(out, nullptr);
    // The menu opens before its code is there, so the text is waited for.
    ASSERT_TRUE(Wait([&] { return !out->_txtPassword->Text().empty(); })) << Tail();
    EXPECT_EQ(out->_txtId->Text(), std::to_string(id));
    EXPECT_EQ(out->_txtValidTime->Text().size(), 10u);  // yyyy-MM-dd
    const std::string password = out->_txtPassword->Text();
    EXPECT_EQ(Count("\"" + password + "\""), 0);  // as a reply's text form would show it

    std::vector<std::uint32_t> results;
    // Returns as soon as the move has been started; the outcome arrives later in results, which is
    // why callers wait on its size.
    auto moveIn = [&](const std::string& typedId, const std::string& typedPassword) {
        auto* in = Open<AccountMoveInMenu>(AccountMoveInMenu::MenuName);
        EXPECT_NE(in, nullptr);
        in->ServerID = 1;
        in->MoveInResult = [&](std::uint32_t moved) { results.push_back(moved); };
        in->_txtId->SetValue(typedId);
        in->_txtPassword->SetValue(typedPassword);
        in->Move();
        return in;
    };
    // Trailing letters, a sign, one more than the largest 32-bit value (4294967295) and an empty
    // field.
    for (const char* bad : {"12ab", "-1", "4294967296", ""}) {
        AccountMoveInMenu* in = moveIn(bad, password);
        Steps(3);
        EXPECT_NE(GameObject::FindObjectOfType<AccountMoveInMenu>(), nullptr) << bad;
        // A refused id leaves the menu open, so it is closed by hand before the next round opens
        // another.
        BridgeUi::Close(in->GetGameObject());
        Steps(1);
    }
    EXPECT_EQ(Floated("ID输入不规范"), 4);
    EXPECT_TRUE(Bodies("/AccountMove/MoveIn").empty());
    // A badly typed id reports nothing, not even zero; zero stands for a refusal by the centre.
    EXPECT_TRUE(results.empty());

    // The centre's refusal is shown once, by the reply policy's show (which escapes it).
    std::vector<std::string> refusals;
    // The previous handler is kept and put back after the wait, because this one writes to a local
    // list that ends with the test.
    Net::RefusalShow show =
        Net::SetRefusalShow([&](const std::string& text) { refusals.push_back(text); });
    moveIn(std::to_string(id), "wrong");
    ASSERT_TRUE(Wait([&] { return results.size() == 1; })) << Tail();
    Net::SetRefusalShow(std::move(show));
    EXPECT_EQ(results[0], 0u);
    EXPECT_EQ(refusals, std::vector<std::string>{"迁移信息错误"});
    EXPECT_EQ(Floated("迁移信息错误"), 0);
    Steps(2);
    // Unlike after a badly typed id, the menu closes itself once the centre has answered.
    EXPECT_EQ(GameObject::FindObjectOfType<AccountMoveInMenu>(), nullptr);

    // The failed attempt has not used up the code, so the right password still moves the
    // character.
    moveIn(std::to_string(id), password);
    ASSERT_TRUE(Wait([&] { return results.size() == 2; })) << Tail();
    EXPECT_EQ(results[1], id);
    const auto sent = Bodies("/AccountMove/MoveIn");
    // The wrong and the right attempt; the four badly typed ids never reached the server.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].find("userId=" + std::to_string(id)), std::string::npos);
    EXPECT_NE(sent[1].find("serverId=1"), std::string::npos);
}

}  // namespace
}  // namespace Orvex::App::test
