// What the application gives the menu framework's pop-ups, against the local server in-process: the
// call policy's real dialogs with the application's logout, the group room of socket command 54
// behind the room gate, and a notice's pages in the web view.
#include "AppFixture.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/AppPopupSeams.h"
#include "app/bridges/AppStateTargets.h"
#include "app/bridges/WebviewManager.h"
#include "app/login/LoginRequests.h"
#include "data/core/ItemTable.h"
#include "data/modes/GroupRoomData.h"
#include "data/modes/TeamWorkTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "devserver/DevServer.h"
#include "features/modes/raid/RaidFeature.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/RPCCmd.h"
#include "platform/sdk/LocalWebView.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/CommonWaitableMenu.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/UIPopMenuManager.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::App::test {
namespace {

using platform::GameObject;

// The room detail menu of the test: keeps the room record it was opened with.
class TeamDetailMenu : public UI::MenuBase {
public:
    // Declaring the copy constructor below takes away the implicit default one, so it is asked for
    // here; without it the menu could not be created without arguments.
    TeamDetailMenu() = default;
    TeamDetailMenu(const TeamDetailMenu&) = default;
    PLATFORM_CLONABLE(TeamDetailMenu)
    platform::Routine Init(Param param) override {
        // An opening without parameters leaves Room empty. The first parameter has to hold exactly
        // a GroupRoomData value, since any_cast throws std::bad_any_cast on another type.
        if (!param.empty())
            Room = std::any_cast<Data::GroupRoomData>(param[0]);
        // The record is stored before the base class's Init is awaited, so Room is filled even
        // while that Init is still suspended.
        co_await MenuBase::Init();
    }
    // Empty until Init has run with a record, so a test can tell a menu that merely exists from
    // one that has received its room.
    std::optional<Data::GroupRoomData> Room;
};

// Runs the real pop-ups over a server in the same process. SetUp puts the application's seams in
// place, a test then triggers a call, click or state change, steps frames until the effect
// appears, and reads the menu objects themselves. Seams, player data and the socket token are
// static state, so TearDown has to take them back.
class PopupSeamsTest : public AppFixture {
protected:
    // The server runs before a test asks for its address. The seams are reset ahead of the two
    // registrations, so what an earlier test left does not mix with what Install sets.
    void SetUp() override {
        AppFixture::SetUp();
        Server.Start();
        UI::PopupSeams::Reset();
        UI::PopupMenus::RegisterAll();
        AppPopupSeams::Install();
    }
    // Client subscriptions go first and the server stops after the base fixture's teardown, so
    // client objects are not left running against a stopped server. The socket token is static and
    // would otherwise carry over into the next test's connection.
    void TearDown() override {
        Subscriptions.Dispose();
        UI::PopupSeams::Reset();
        Data::UserData::Instance().Clear();
        AppFixture::TearDown();
        Server.Stop();
        Net::OXTCPManager::Token.clear();
    }
    static std::string TextOf(UI::FloatingBarMenu* popup, const char* path) {
        GameObject* content = popup ? popup->GetGameObject()->Find(path) : nullptr;
        auto* label = content ? content->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    // Asks the manager for the bar on each call, so it can be polled inside a wait while bars come
    // and go.
    static std::string BarText() {
        return TextOf(UI::UIPopMenuManager::Instance().FloatingBar(), "Content");
    }

    // A member, so the server object is a new one for each test: googletest builds the fixture
    // anew every time.
    devserver::DevServer Server;
    // Holds what ConnectSocket subscribes in the room test, until TearDown disposes it.
    platform::rx::CompositeDisposable Subscriptions;
};

// Walks an expired login from the server's refusal to the finished logout: call, notice, button,
// login menu. The order of the checks matters, as the logout must not begin before the button is
// pressed.
TEST_F(PopupSeamsTest, AnExpiredLoginShowsItsNoticeInTheRealDialogAndItsButtonLogsOut) {
    AppManager* app = CreateApp();
    ASSERT_TRUE(StepUntil([app] { return app->StartRoutineDone(); }));
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    ASSERT_NE(rest, nullptr);
    // Compared by address: the client has to hold the application's own call policy, otherwise the
    // dialogs checked below would come from elsewhere.
    ASSERT_EQ(rest->Ui(), &AppPopupSeams::RestCallUi());

    TestSupport::LocalServerSession session(Server);
    ASSERT_TRUE(session.SignInAndCreate("3901", R"({"Name":"Ivo"})").success());
    // The session signed in on its own, so the server's address and the token are handed to the
    // application's client by hand.
    rest->API().SetValue(Server.ApiUrl());
    rest->Token().SetValue(session.token);
    // Revoked after the client has taken the token, so the call goes out with one that was good at
    // sign-in and is now unknown to the server.
    Server.State().RevokeToken(session.token);
    platform::Task<Data::SimpleUserData> call = App::LoginRequests::GetSimpleData(*rest, 1, true);
    ASSERT_TRUE(StepUntilServed([] { return CallDialog() != nullptr; }));
    UI::WhetherMenu* notice = CallDialog();
    // The notice offers its centre button, as there is nothing to choose between.
    EXPECT_TRUE(notice->btnCenter->ActiveSelf());
    // Searched for within the title instead of compared whole, so markup or further text around
    // the translation does not matter.
    EXPECT_NE(notice->Title->Text().find(UI::TranslationManager::GetTransResultById(10018)),
              std::string::npos);
    EXPECT_FALSE(app->IsLoggingOut());
    // Taken before the answer, because the logout opens the login menu; the difference of one
    // afterwards shows that it opened exactly once.
    const int opensBefore = LoginMenuOpens;
    ASSERT_TRUE(AnswerCallDialog());
    EXPECT_TRUE(app->IsLoggingOut());
    // The logout is under way right after the answer and ends during later frames, so its end is
    // polled for before the results are read.
    ASSERT_TRUE(StepUntil([app] { return !app->IsLoggingOut(); }));
    EXPECT_EQ(LoginMenuOpens, opensBefore + 1);
    EXPECT_EQ(CallDialog(), nullptr);
    // The logout also empties the client's token, so a later call does not send the revoked one.
    EXPECT_EQ(rest->Token().Value(), "");
}

// Follows one call through two failures: the right answer sends it out again, the other one gives
// up and logs out.
TEST_F(PopupSeamsTest, AnUnreachableServerAsksToRetryAndItsOtherButtonLogsOut) {
    AppManager* app = CreateApp();
    ASSERT_TRUE(StepUntil([app] { return app->StartRoutineDone(); }));
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    // Port 1 on the loopback address makes the connection fail without leaving the machine.
    rest->API().SetValue("http://127.0.0.1:1/");  // nothing listens there
    platform::Task<Data::SimpleUserData> call = App::LoginRequests::GetSimpleData(*rest, 1, true);
    ASSERT_TRUE(StepUntilServed([] { return CallDialog() != nullptr; }));
    EXPECT_NE(CallDialog()->Title->Text().find(UI::TranslationManager::GetTransResultById(10872)),
              std::string::npos);
    // A weak reference turns empty once the first dialog is destroyed. Without it the wait below
    // could be met by that same dialog before it has closed, and the second answer would go to the
    // wrong one.
    platform::WeakRef<UI::WhetherMenu> first = CallDialog();
    ASSERT_TRUE(AnswerCallDialog(true));  // retry: the call goes out again and fails again
    ASSERT_TRUE(StepUntilServed([&first] { return !first && CallDialog() != nullptr; }));
    // The retry happens inside the same task, so the caller has not seen the first failure.
    EXPECT_FALSE(call.IsCompleted());
    EXPECT_FALSE(app->IsLoggingOut());
    ASSERT_TRUE(AnswerCallDialog(false));
    EXPECT_TRUE(app->IsLoggingOut());
    // Giving up completes the task as well; a caller that awaits it is not left hanging behind the
    // logout.
    ASSERT_TRUE(StepUntil([&call] { return call.IsCompleted(); }));
    ASSERT_TRUE(StepUntil([app] { return !app->IsLoggingOut(); }));
    EXPECT_EQ(CallDialog(), nullptr);
}

// Creates a room over the socket, then asks for it by id and for one that does not exist. The
// first must end in the detail menu without a bar, the second in the bar.
TEST_F(PopupSeamsTest, AStoredRoomOpensItsDetailAndAMissingOneShowsTheClosedBar) {
    TestSupport::TableRows tables;
    std::string degrees;  // series 1: nine difficulties on promotion levels 2 to 4
    // The first entry has no comma before it, the other eight do, so the result is a valid JSON
    // list of nine empty objects.
    for (int i = 0; i < 9; ++i)
        degrees += i ? ",{}" : "{}";
    tables.Load<Config::TeamWorkTable>(R"({"Contents":{"1":{"Degree":[)" + degrees + "]}}}");
    // Loaded without rows, so the table is present for a lookup but holds no condition that could
    // apply to the player.
    tables.Load<Config::UnlockConditionsTable>("{}");
    Data::UserData::Instance().Level()->SetValue(3);
    // Registers the test's class under this menu name, so opening the room's detail creates the
    // class above, which keeps its record.
    ORVEX_MENU("TeamDetailMenu", TeamDetailMenu);
    Raid::RaidFeature::InstallRoomGate();

    TestSupport::LocalServerSession session(Server);
    const auto created = session.SignInAndCreate("3902", R"({"Name":"Ann"})");
    ASSERT_TRUE(created.success());
    // On success the reply's message is the new player's id in decimal. std::stoul throws on text
    // without a number, so success is asserted first.
    const auto captain = static_cast<std::uint32_t>(std::stoul(created.message()));
    Net::OXTCPManager* socket = session.ConnectSocket(Subscriptions);
    ASSERT_NE(socket, nullptr);
    auto create = std::make_shared<Message::GroupRoomActionMsg>();
    // The map id is composed by the table's own function, so the request stays in step with how
    // the table codes its rows.
    create->set_mapid(Config::TeamWorkTable::GetCode(1, 2, 0));
    // Filled by the reply's callback, which holds it by reference; the wait below turns on it
    // being no longer null.
    std::shared_ptr<Message::GroupRoomInfo> made;
    socket->Call<Message::GroupRoomInfo>(
        Net::RPCCmd::GroupRaidCreate, create,
        [&made](const std::shared_ptr<Message::GroupRoomInfo>& room) { made = room; });
    ASSERT_TRUE(StepUntilServed([&made] { return made != nullptr; }));

    // Only the id is handed over; the record the menu receives has to come back from the server.
    UI::MenuBaseExtensions::ShowTeam(made->id());
    auto* main = UI::MainMenuUIGroupManager::Instance();
    ASSERT_TRUE(StepUntilServed([main] { return main->getMenu<TeamDetailMenu>() != nullptr; }));
    // A second wait, because the menu can already be found before its Init has stored the record.
    // Dereferencing Room without it could read an empty optional.
    ASSERT_TRUE(StepUntil([main] { return main->getMenu<TeamDetailMenu>()->Room.has_value(); }));
    const Data::GroupRoomData& room = *main->getMenu<TeamDetailMenu>()->Room;
    EXPECT_EQ(room.Info.id(), made->id());
    EXPECT_EQ(room.CaptainId, captain);
    // The creator is the captain and is not repeated among the members, so a room with one player
    // has an empty member list.
    EXPECT_TRUE(room.MemberIds.empty());
    // Besides showing that success raises no bar, this fixes the starting state for the next wait,
    // which ends as soon as a bar appears.
    EXPECT_EQ(BarText(), "<none>");

    // The server has been asked for a single room in this test, so an id 100 higher belongs to
    // none.
    UI::MenuBaseExtensions::ShowTeam(made->id() + 100);
    ASSERT_TRUE(StepUntilServed([] { return BarText() != "<none>"; }));
    EXPECT_EQ(BarText(), UI::TranslationManager::GetTransResultById(10766));
    // The socket is stopped while the server still runs; TearDown stops the server later.
    socket->Stop();
}

// Builds the notice by hand with two addresses, opens both pages and closes one. Buttons,
// addresses and panels belong together by index: button 1 loads address 1 into a panel named
// webView1.
TEST_F(PopupSeamsTest, ANoticePageOpensInTheWebViewAndItsCloseRemovesOnlyThatPage) {
    GameObject* notice = GameObject::Create("Notice", Menus->GroupRoot(MenuGroup::Global));
    GameObject* page = GameObject::Create("Page", notice);
    GameObject::Create("btnBack", page);
    GameObject::Create("View", page)->AddComponent<WebviewManager>()->SetDimensions(600, 900);
    // The page serves as a template and stays hidden; the panels looked up below are separate
    // objects named webView0 and webView1.
    page->SetActive(false);
    auto* menu = notice->AddComponent<UI::CommonWaitableMenu>();
    menu->_webView.Set(page);
    // The first address begins with a space on purpose, and the later check expects it without
    // one.
    menu->_url = {" https://ulmarch.example/notice/a.html",
                  "https://ulmarch.example/notice/b.html"};
    // The list needs its two slots before they are set by index.
    menu->_btnURL.resize(2);
    menu->_btnURL[0].Set(GameObject::Create("Url0", notice));
    menu->_btnURL[1].Set(GameObject::Create("Url1", notice));
    menu->_btnConfirm.Set(GameObject::Create("Confirm", notice));
    // Frames pass before the first click, so the components added above have had their start.
    Steps(2);

    // The second button is clicked first. A panel numbered by order of opening would be called
    // webView0, so finding webView1 shows that the button's index counts.
    platform::ui::UiEventListener::Get(notice->Find("Url1"))->OnClick();
    Steps(2);
    GameObject* shown = notice->Find("webView1");
    ASSERT_NE(shown, nullptr);
    auto* view = shown->GetComponentInChildren<WebviewManager>();
    ASSERT_NE(view, nullptr);
    // The cast to a reference throws std::bad_cast if the view is not the local one, so the loads
    // read below are really those it recorded.
    auto& native = dynamic_cast<platform::sdk::LocalWebView&>(*view->WebView());
    ASSERT_FALSE(native.Loads().empty());
    EXPECT_EQ(native.Loads().back().Url, "https://ulmarch.example/notice/b.html");
    platform::ui::UiEventListener::Get(notice->Find("Url0"))->OnClick();
    Steps(2);
    auto* first = notice->Find("webView0")->GetComponentInChildren<WebviewManager>();
    EXPECT_EQ(dynamic_cast<platform::sdk::LocalWebView&>(*first->WebView()).Loads().back().Url,
              "https://ulmarch.example/notice/a.html");  // trimmed

    // The page's close removes its own panel; the notice and the other page stay.
    native.ReceiveMessage(WebviewManager::CloseMessage);
    // The closed panel goes away during these frames together with its view, so `native` is not
    // read after this point.
    Steps(2);
    EXPECT_EQ(notice->Find("webView1"), nullptr);
    EXPECT_NE(notice->Find("webView0"), nullptr);
    EXPECT_NE(notice->GetComponent<UI::CommonWaitableMenu>(), nullptr);

    // A panel without a web view is reported, not guessed at.
    EXPECT_FALSE(AppPopupSeams::SetWebPageUrl(GameObject::Create("Bare"), "https://x.example/"));
    // The log line carries the name of the object that was passed in, which tells a maintainer
    // which panel lacks its view.
    EXPECT_EQ(Count("notice page without a web view: Bare"), 1);
}

// Drives the pop-ups through the state layer's targets, as the code that handles player data does,
// instead of calling the menus directly.
TEST_F(PopupSeamsTest, ThePlayerStatesBarsNoticeAndLogoutReachTheRealMenus) {
    AppStateTargets::Install();
    AppManager* app = CreateApp();
    ASSERT_TRUE(StepUntil([app] { return app->StartRoutineDone(); }));
    Data::StateTargets& targets = Data::StateTargets::Current();

    targets.PopFloatingBar("你已退出公会");
    Step();
    EXPECT_EQ(BarText(), "你已退出公会");

    // Counts the callback's runs, so both a lost and a doubled confirmation would show.
    int confirmed = 0;
    targets.ShowNetConnectionFailed("请重新登录", [&confirmed] { ++confirmed; });
    // Checked without a frame in between: the dialog has to exist when the call returns.
    ASSERT_NE(CallDialog(), nullptr);
    EXPECT_NE(CallDialog()->Title->Text().find("请重新登录"), std::string::npos);
    ASSERT_TRUE(AnswerCallDialog());
    EXPECT_EQ(confirmed, 1);

    EXPECT_FALSE(app->IsLoggingOut());
    targets.Logout();
    EXPECT_TRUE(app->IsLoggingOut());
    ASSERT_TRUE(StepUntil([app] { return !app->IsLoggingOut(); }));
    // The targets are static state that outlives the test object, so they are taken out here.
    Data::StateTargets::Install(nullptr);
}

// Sends two kinds of reward through the state layer: a chest goes to the box hint, while a gift's
// items go to the merged reward text. Both texts take the item's name from the table loaded here.
TEST_F(PopupSeamsTest, ARewardsChestShowsTheBoxHintAndAGiftItsMergedList) {
    AppStateTargets::Install();
    AppManager* app = CreateApp();
    ASSERT_TRUE(StepUntil([app] { return app->StartRoutineDone(); }));
    TestSupport::TableRows tables;
    tables.Load<Config::ItemTable>(
        R"({"Contents":{"300000":{"Name":"宝箱","Rank":3},"103001":{"Name":"强化石","Rank":2}}})");
    auto* rest = Net::OXRestClient::Instance();
    ASSERT_NE(rest, nullptr);

    google::protobuf::RepeatedPtrField<Data::ItemProto> reply;
    // Add appends an empty entry and Mutable(0) then reaches the same one, so the reply holds one
    // entry: two pieces of item 300000.
    reply.Add()->set_id(300000);
    reply.Mutable(0)->set_count(2);
    Data::Rewards::UpdateItems(&reply, true, "默认");
    // The count follows a plain letter x here, whereas the gift's text below uses the
    // multiplication sign; the texts are compared exactly.
    EXPECT_EQ(TextOf(UI::UIPopMenuManager::Instance().BoxRewardHint(), "Name"), "宝箱x2");

    const Message::SuperMarketGiftMsg gift;  // no single grants: the items alone
    Data::ItemProto stones;
    stones.set_id(103001);
    stones.set_count(3);
    // With an empty gift message the text consists of the three stones alone. The name stands
    // between a colour mark and its end mark, followed by the count.
    Data::Rewards::PopReward({stones}, gift);
    EXPECT_EQ(TextOf(UI::UIPopMenuManager::Instance().RewardHint(), "Content"),
              "获得[009209]强化石[-]×3");
    Data::StateTargets::Install(nullptr);
}

// Asks the same kind of question twice, once answered by its button and once closed by the
// application, because the waiting coroutine has to get an answer in both cases.
TEST_F(PopupSeamsTest, TheApplicationsQuestionsAskInTheRealDialogAndItsNotesFloat) {
    IDialogs* dialogs = AppSeams::Current().Dialogs;
    ASSERT_NE(dialogs, nullptr);
    std::optional<bool> answer;
    // A test body cannot await, so a small coroutine does. Dialogs and answer are parameters, not
    // captures: the lambda object dies at the end of this statement, while parameters live on in
    // the coroutine's frame after it suspends.
    [](IDialogs* d, std::optional<bool>& out) -> platform::Task<void> {
        out = co_await d->AskWhether("是否要退出游戏？");
    }(dialogs, answer);
    UI::WhetherMenu* question = CallDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->Title->Text().find("是否要退出游戏？"), std::string::npos);
    // The optional keeps "not answered yet" apart from "answered no", which a plain bool could
    // not.
    EXPECT_FALSE(answer.has_value());
    platform::ui::UiEventListener::Get(question->btnRight)->OnClick();  // confirmed
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);

    // Closed from elsewhere: the question is answered no.
    answer.reset();
    [](IDialogs* d, std::optional<bool>& out) -> platform::Task<void> {
        out = co_await d->AskWhether("登录失败，是否要退出游戏？");
    }(dialogs, answer);
    ASSERT_NE(CallDialog(), nullptr);
    dialogs->CloseWhether();
    // Waits for both effects, as the answer and the dialog's removal need not fall in the same
    // frame.
    ASSERT_TRUE(StepUntil([&] { return answer.has_value() && CallDialog() == nullptr; }));
    // Closing yields a real false, so code awaiting the question goes on as after a refusal.
    EXPECT_FALSE(*answer);

    dialogs->PopFloatingBar("账号已被封禁！");
    EXPECT_EQ(BarText(), "账号已被封禁！");
}

}  // namespace
}  // namespace Orvex::App::test
