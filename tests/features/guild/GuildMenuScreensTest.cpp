// The guild menu on the local server with the full client: the no-guild root with the peers'
// guilds by activity, a search by id, an application greying the join button until the owner
// accepts and the menu turns to the guild root; founding with the second emblem; the shared guild
// fetch (one request for two callers, a transport error not blocking the next); and the guild
// root's tabs, header and refresh with a loaded guild. PNGs of both roots are written.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/core/SchemaCodec.h"
#include "features/guild/menu/GuildMenuItem.h"
#include "features/guild/menu/GuildMenuLayer.h"
#include "features/guild/menu/GuildMenuLayout.h"
#include "features/guild/menu/GuildMenuLogic.h"
#include "features/guild/records/GuildInfo.h"
#include "features/guild/records/GuildInfoFetch.h"
#include "features/guild/records/GuildReplies.h"
#include "features/guild/records/GuildTargets.h"
#include "features/guild/screens/AssignGuildMission.h"
#include "features/social/SocialServerFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataServices.h"
#include "state/records/GuildData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Guild::test {
namespace {

using Data::UserData;
using platform::GameObject;

// The click event is raised straight on the listener, with no hit test, so a press does not depend
// on a collider; Clickable covers that side. The assertion leaves this helper only, so after a
// null target the test goes on to its next line.
void Press(GameObject* target) {
    ASSERT_NE(target, nullptr);
    platform::ui::UiEventListener::Get(target)->onClick.Invoke(target);
}

// Active in hierarchy means that every parent is active too, so an object on a hidden page counts
// as hidden. A missing object also gives false, so a false result does not tell absent from
// hidden.
bool Shown(GameObject* go) {
    return go != nullptr && go->ActiveInHierarchy();
}

std::string Text(GameObject* root, const std::string& path) {
    GameObject* go = root != nullptr ? root->Find(path) : nullptr;
    auto* label = go != nullptr ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
}

// The tests read a greyed button as one whose collider is disabled. A missing button or collider
// also gives false.
bool Clickable(GameObject* button) {
    auto* collider = button != nullptr ? button->GetComponent<platform::ui::UiCollider>() : nullptr;
    return collider != nullptr && collider->Enabled();
}

// The picture is written but not compared with anything, so a change of look does not fail a test.
// Creating a folder that already exists is not an error, so repeated runs reuse it.
void Snapshot(const char* name) {
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name,
                                       platform::ui::UiSnapshot::Render());
}

// The guild ids of the shown rows of a suggestion list, top to bottom.
std::vector<std::uint32_t> ListedGuilds(GuildMenuLayer* page) {
    std::vector<std::uint32_t> ids;
    GameObject* grid = page->Grid;
    auto* list = grid != nullptr ? grid->GetComponent<UI::UIWrapContentExtension>() : nullptr;
    if (list == nullptr)
        return ids;
    for (const auto& row : list->Children()) {
        // The check is on the row's own flag and not on its parents, so the list can also be read
        // while its page is hidden.
        if (!row || !row->GetGameObject()->ActiveSelf())
            continue;
        auto* cell = row->GetGameObject()->GetComponent<GuildMenuItem>();
        if (cell != nullptr && cell->Proto())
            ids.push_back(cell->Proto()->id());
    }
    return ids;
}

// The member ids of a member page's rows, in grid order.
std::vector<std::uint32_t> MemberRows(GuildMenuLayer* page) {
    std::vector<std::uint32_t> ids;
    if (page == nullptr || page->Grid == nullptr)
        return ids;
    platform::Transform* grid = page->Grid->GetTransform();
    // Rows are read straight from the grid's children with no test for visibility. The kick test
    // relies on this to count the rows of a page that is hidden at that moment.
    for (int i = 0; i < grid->ChildCount(); ++i) {
        auto* cell = grid->GetChild(i)->GetGameObject()->GetComponent<GuildMenuItem>();
        if (cell != nullptr && cell->GuildMemberMsgData)
            ids.push_back(cell->GuildMemberMsgData->id());
    }
    return ids;
}

// Wraps a routine so that a test can see when it has finished: the flag is set after the awaited
// routine returns. The routine is taken by value and so lives in this coroutine's frame, while the
// flag is the caller's and must outlive the run.
platform::Routine Ends(platform::Routine routine, bool* ended) {
    co_await std::move(routine);
    *ended = true;
}

std::string LastBody(const devserver::DevServer& server, const std::string& path) {
    std::string body = "<none>";
    for (const auto& r : server.Requests())
        if (r.Path == path)
            body = r.Body;
    return body;
}

// Adds to the social server fixture what the guild menu needs: a menu group, the registered popups
// and layouts, and a second peer, carl, beside bob. The server, the main menu object and the
// sign-in come from the base.
class GuildMenuScreensTest : public Social::test::SocialServer {
protected:
    void SetUp() override {
        SocialServer::SetUp();
        // The base must be set up first, because the root is found as the parent of its main
        // object. The menu group and its root are then created beside main under that same parent.
        GameObject* root = main->GetGameObject()->GetTransform()->Parent()->GetGameObject();
        GameObject* groupRoot = GameObject::Create("GlobalMenuGroupRoot", root);
        GameObject::Create("GlobalMenuGroup", root)
            ->AddComponent<UI::GlobalMenuUIGroupManager>()
            ->GroupRoot = groupRoot->GetTransform();
        UI::PopupMenus::RegisterAll();
        GuildTargets::Install();
        GuildMenuLayout::Install();
        // These two resets act on static state that outlives a single test. They run here and
        // again in TearDown, so a test neither starts from an earlier one's pages or fetch nor
        // leaves its own behind.
        GuildMenuLayer::ResetForLogout();
        GuildInfoFetch::Reset();
    }
    void TearDown() override {
        GuildMenuLayer::ResetForLogout();
        GuildInfoFetch::Reset();
        // Carl's session is built on the base's server, so it is released before the base tears
        // down. Left to the destructor, it would go only after TearDown had finished.
        carl.reset();
        SocialServer::TearDown();
    }

    // Opens the menu and waits until one of the two roots has a current tab, whichever fits the
    // player's membership. A timeout is recorded by EXPECT and does not stop the test, so the
    // result can be null and callers assert on it.
    GuildMenuLogic* Open() {
        GuildMenuLogic* menu = nullptr;
        main->popMenu<GuildMenuLogic>(
            GuildMenuLogic::MenuName, [&](GuildMenuLogic* m) { menu = m; }, true);
        EXPECT_TRUE(StepUntil([&] {
            return menu != nullptr && (menu->CurrentNoneGuildTab() || menu->CurrentHaveGuildTab());
        }));
        Step(2);
        return menu;
    }
    static std::string BarText() {
        auto* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        return bar != nullptr ? Text(bar->GetGameObject(), "Content") : "<none>";
    }
    // A guild founded by the session's player; its id.
    static std::uint32_t Found(TestSupport::LocalServerSession& owner, const std::string& name) {
        // The guild is founded by a direct request from the given session, without the client's
        // menu. The reply carries the new guild as JSON text in its param field, and the id is
        // read from there.
        const auto created = owner.Post<Message::CommonMsgWithParam>(
            "/UlmarchGame/Guild/Create", {{"name", name}, {"avatar", "Guild_3"}});
        EXPECT_TRUE(created.success()) << created.message();
        return Data::SchemaCodec::ParseJson<Data::GuildProto>(created.param()).id();
    }
    void JoinCarl() {
        carl = std::make_unique<TestSupport::LocalServerSession>(server);
        const auto created = carl->SignInAndCreate("carl", R"({"Name":"Carl"})");
        ASSERT_TRUE(created.success()) << created.message();
    }
    static void Type(GuildMenuLayer* page, const char* path, const std::string& text) {
        // The path must lead to an input field below the page, since the lookups are used
        // unchecked. The value is set in one go and not key by key.
        auto* input = page->GetGameObject()->Find(path)->GetComponent<platform::ui::UiInputField>();
        input->SetValue(text);
    }
    static void ConfirmDialog() {
        // The dialog is looked up in the menu group and its OK handler is called directly. It must
        // already be open, so callers step a few frames after the press that raises it.
        auto* dialog = UI::GlobalMenuUIGroupManager::Instance()->getMenu<UI::CommonMenuLogic>();
        ASSERT_NE(dialog, nullptr);
        dialog->BtnOKClicked(nullptr);
    }

    std::unique_ptr<TestSupport::LocalServerSession> carl;
};

TEST_F(GuildMenuScreensTest, AnApplicationGreysJoinUntilTheOwnerAcceptsAndTheGuildRootShows) {
    // Both guilds are founded before the player signs in and opens the menu, so the suggestion
    // list can show them from its first load. Bob owns Oak and will accept the application; Carl's
    // Elm is the other row and the search target.
    JoinPeer();
    JoinCarl();
    const std::uint32_t oak = Found(*bob, "Oak");
    const std::uint32_t elm = Found(*carl, "[b]Elm");
    SignIn();
    GuildMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Index 0 of GuildLayers is the root without a guild and index 1 the root with one. The same
    // two entries are checked the other way round once the player has been accepted.
    EXPECT_TRUE(Shown(menu->GuildLayers[0]));
    EXPECT_FALSE(Shown(menu->GuildLayers[1]));
    EXPECT_EQ(menu->CurrentNoneGuildTab()->GetGameObject()->Name(), "0");
    EXPECT_FALSE(Shown(menu->BtnLeaveGuild));
    GuildMenuLayer* suggested = menu->Layers_NoneGuild[0];
    ASSERT_TRUE(StepUntil([&] { return ListedGuilds(suggested).size() == 2; }));
    // Equal activity: by id. The name is player text, shown escaped.
    EXPECT_EQ(ListedGuilds(suggested), (std::vector<std::uint32_t>{oak, elm}));
    Snapshot("guild-menu-no-guild.png");

    // The search page: bad text refused, a listed guild shown without a request.
    menu->BtnTabs_NoneGuild[2]->SetValue(true);
    Step(2);
    GuildMenuLayer* search = menu->Layers_NoneGuild[2];
    ASSERT_TRUE(Shown(search->GetGameObject()));
    Type(search, "bg/input", "12a");
    Press(search->GetGameObject()->Find("bg/btnSearch"));
    EXPECT_EQ(BarText(), UI::TranslationManager::GetTransResultById(10487));
    Type(search, "bg/input", std::to_string(elm));
    Press(search->GetGameObject()->Find("bg/btnSearch"));
    Step(2);
    // Requests have not been cleared since the start, so this zero covers both presses: the
    // refused "12a" and the valid id of a guild that is already listed.
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/Search"), 0u);
    auto* result = search->Grid2->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(Text(result, "name"), UI::NewUIText::EscapeMarkup("[b]Elm"));

    // Applying to Oak from its row greys its join button.
    menu->BtnTabs_NoneGuild[0]->SetValue(true);
    Step(2);
    GuildMenuItem* oakCell = nullptr;
    // The cell is picked by its guild id and not by its position, so the press reaches Oak
    // whatever the order of the rows.
    for (const auto& row : suggested->Grid->GetComponent<UI::UIWrapContentExtension>()->Children())
        if (auto* cell = row->GetGameObject()->GetComponent<GuildMenuItem>();
            cell && cell->Proto() && cell->Proto()->id() == oak)
            oakCell = cell;
    ASSERT_NE(oakCell, nullptr);
    Press(oakCell->GetGameObject()->Find(GuildMenuItem::BTNJOIN));
    const auto own = UserData::Instance().GuildData()->Value();
    // The wait is for the application to appear in the player's own record, keyed by guild id. The
    // two steps after it give the row time to redraw before its label and collider are read.
    ASSERT_TRUE(StepUntil([&] { return own->IsApplying()->ContainsKey(oak); }));
    Step(2);
    GameObject* join = oakCell->GetGameObject()->Find(GuildMenuItem::BTNJOIN);
    EXPECT_EQ(Text(join, "bg/Label"), UI::TranslationManager::GetTransResultById(10465));
    EXPECT_FALSE(Clickable(join));

    // The owner accepts (push 31): the guild root with its header, members and skills.
    ASSERT_TRUE(bob->Post<Message::CommonMsgWithParamList>(
                       "/UlmarchGame/Guild/Accept",
                       {{"otherId", std::to_string(characterId)}, {"oneKey", "false"}})
                    .success());
    // The request went out from bob's session, so the player's client learns of the acceptance
    // only from the server's push. Hence the wait for the root to change, and a second wait for
    // the two member rows.
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->GuildLayers[1]); }));
    ASSERT_TRUE(StepUntil([&] { return MemberRows(menu->Layers_HaveGuild[0]).size() == 2; }));
    EXPECT_FALSE(Shown(menu->GuildLayers[0]));
    EXPECT_EQ(menu->CurrentHaveGuildTab()->GetGameObject()->Name(), "0");
    EXPECT_EQ(Text(menu->Info, "name"), "Oak");
    EXPECT_EQ(Text(menu->Info, "id"), "ID:" + std::to_string(oak));
    // Two members, bob and the player, out of room for twenty.
    EXPECT_EQ(Text(menu->Info, "content"), "2/20");
    EXPECT_EQ(MemberRows(menu->Layers_HaveGuild[0]),
              (std::vector<std::uint32_t>{bobId, characterId}));
    EXPECT_TRUE(Clickable(menu->BtnLeaveGuild));
    Snapshot("guild-menu-guild.png");

    menu->BtnTabs_HaveGuild[2]->SetValue(true);
    GuildMenuLayer* skills = menu->Layers_HaveGuild[2];
    ASSERT_TRUE(StepUntil([&] { return skills->Grid->GetTransform()->ChildCount() == 10; }));
    Step(1);
    int active = 0;
    for (int i = 0; i < 10; ++i)
        active +=
            Shown(skills->Grid->GetTransform()->GetChild(i)->GetGameObject()->Find("activate"));
    EXPECT_EQ(active, 1);  // a new guild stands at level 1
    // Skill rows are named by level, counted from 1, so the child at index 3 is level 4.
    EXPECT_EQ(skills->Grid->GetTransform()->GetChild(3)->GetGameObject()->Name(), "4");

    // The applicant loader: none held, asked from 0; held with the red point off, nothing asked;
    // the red point on, asked from the count held and the point off after.
    const std::string applicants = "/UlmarchGame/Guild/GetApplicants";
    const auto point =
        UserData::Instance().RedPointSubjects().at(Data::RedPointCondition::GuildNewApplicant);
    // Runs the loader to its end before returning, so the request counts after it are settled. The
    // skills page merely lends an instance to call the method on.
    const auto load = [&] {
        bool ended = false;
        main->StartCoroutine(Ends(skills->GetRecruitments(), &ended));
        EXPECT_TRUE(StepUntil([&] { return ended; }));
    };
    // Opening the menu and the acceptance may already have sent requests, so the count starts
    // again from zero here.
    server.ClearRequests();
    load();
    EXPECT_EQ(server.CountRequests(applicants), 1u);
    EXPECT_NE(LastBody(server, applicants).find("start=0"), std::string::npos);
    auto held = std::make_shared<Message::GuildMemberMsg>();
    held->set_id(777);
    // One held record makes the count 1. The next load, with the red point off, leaves the total
    // at one request; the load after the point is set raises it to two and starts at 1.
    Data::GameManager::GuildApplicants().Add(held);
    load();
    EXPECT_EQ(server.CountRequests(applicants), 1u);
    point->SetValue(true);
    load();
    EXPECT_EQ(server.CountRequests(applicants), 2u);
    EXPECT_NE(LastBody(server, applicants).find("start=1"), std::string::npos);
    EXPECT_FALSE(point->Value());
}

TEST_F(GuildMenuScreensTest, FoundingWithTheSecondEmblemCostsAHundredDiamonds) {
    // The player starts with 150 diamonds. The second emblem costs 100, which leaves the 50
    // checked at the end.
    SignIn(150);
    GuildMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->BtnTabs_NoneGuild[1]->SetValue(true);
    Step(3);
    GuildMenuLayer* create = menu->Layers_NoneGuild[1];
    GameObject* page = create->GetGameObject();
    EXPECT_EQ(Text(page, "btnCreate/txt"), "100");
    Press(page->Find("icon"));
    ASSERT_TRUE(Shown(page->Find("SelectIcon")));
    GameObject* grid = page->Find("SelectIcon/Grid");
    ASSERT_EQ(grid->GetTransform()->ChildCount(), GuildMenuLayout::kEmblems);
    EXPECT_TRUE(Shown(grid->Find("0/select")));  // the first emblem starts selected
    Press(grid->Find("1"));
    EXPECT_FALSE(Shown(grid->Find("0/select")));
    Press(page->Find("SelectIcon/btnConfirm"));
    EXPECT_FALSE(Shown(page->Find("SelectIcon")));
    // The grid's children are named from 0 and the emblem sprites from 1, so pressing child "1"
    // gives "Guild_2". The page's icon is checked after the confirm button has closed the panel.
    EXPECT_EQ(page->Find("icon/icon")->GetComponent<platform::ui::UiSprite>()->SpriteName(),
              "Guild_2");

    Press(page->Find("btnCreate"));  // no name yet
    EXPECT_EQ(BarText(), UI::TranslationManager::GetTransResultById(10485));
    Type(create, "inputBg/input", "Pine");
    Press(page->Find("btnCreate"));
    Step(2);
    // With a name given, the create button leads to a confirmation dialog, and the guild root is
    // awaited after its OK. The earlier press without a name ended in a bar text instead.
    ConfirmDialog();
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->GuildLayers[1]); }));
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 50);
    ASSERT_TRUE(GuildReplies::Current());
    EXPECT_EQ(GuildReplies::Current()->Avatar()->Value(), "Guild_2");
    EXPECT_EQ(Text(menu->Info, "name"), "Pine");
    // The owner cannot leave.
    EXPECT_FALSE(Clickable(menu->BtnLeaveGuild));
}

TEST_F(GuildMenuScreensTest, OverlappingFetchesShareOneRequestAndATransportErrorEndsTheFetch) {
    JoinPeer();
    const std::uint32_t oak = Found(*bob, "Oak");
    SignIn();
    // The membership's own change fetches the guild first; then it is dropped again.
    UserData::Instance().GuildData()->Value()->ID()->SetValue(oak);
    ASSERT_TRUE(StepUntil([] { return !GuildInfoFetch::IsConnecting(); }));
    // With a guild held, a fetch is answered without a request, so the held one is dropped before
    // the failure is tried. The requests are cleared afterwards, so that the first automatic fetch
    // is not counted.
    Data::GameManager::CurrentGuildInfo().SetValue(nullptr);
    server.ClearRequests();

    // Unreachable: the fetch ends false and the next one is not held back.
    const std::string api = rest->API().Value();
    // This address does not lead to the test server, so the call fails in transport and is not
    // counted there. The real address was kept in api and is put back for the second half.
    rest->API().SetValue("http://127.0.0.1:1/UlmarchGame/");
    std::vector<bool> answers;
    Data::UserDataServices::Current().GetGuildInfo([&](bool ok) { answers.push_back(ok); });
    // True directly after the call, with no step between: the fetch marks itself as running at
    // once. A caller in the same frame can therefore join it.
    EXPECT_TRUE(GuildInfoFetch::IsConnecting());
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(GuildInfoFetch::IsConnecting());

    rest->API().SetValue(api);
    Data::UserDataServices::Current().GetGuildInfo([&](bool ok) { answers.push_back(ok); });
    // The second caller starts in the same frame as the first, before the reply can arrive, and
    // comes in through the menu's coroutine instead of the service. Both get true from one GetInfo
    // request.
    main->StartCoroutine(GuildMenuLogic::GetGuildInfo([&](bool ok) { answers.push_back(ok); }));
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetInfo"), 1u);
    // Held now: a further caller is answered at once.
    main->StartCoroutine(GuildMenuLogic::GetGuildInfo([&](bool ok) { answers.push_back(ok); }));
    // One step is enough for the fourth answer, and the request count stays at one.
    Step(1);
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetInfo"), 1u);
}

// Tests on a guild that exists in the client alone. The server does not know it, which keeps the
// numbers under the test's control and lets the member loader meet an empty reply.
class GuildRootTest : public GuildMenuScreensTest {
protected:
    static constexpr std::uint32_t kGuild = 40;
    static constexpr std::uint32_t kOther = 9001;

    // A loaded guild of the player with members cached: no request is needed to show it.
    std::shared_ptr<Data::GuildInfo> HoldGuild(bool owner, std::uint32_t active = 0) {
        // Signing in comes first because characterId is used below as a member and possibly as the
        // owner.
        SignIn();
        Data::GuildProto proto;
        proto.set_id(kGuild);
        proto.set_name("<Oak>");
        proto.set_level(2);
        proto.set_owner(owner ? characterId : kOther);
        proto.set_content(20);
        proto.set_active(active);
        proto.add_members(characterId);
        proto.add_members(kOther);
        proto.add_members(kOther + 1);
        auto guild = std::make_shared<Data::GuildInfo>(proto);
        for (std::uint32_t id : {characterId, kOther, kOther + 1}) {
            auto m = std::make_shared<Message::GuildMemberMsg>();
            m->set_id(id);
            m->set_name("m" + std::to_string(id));
            // kOther is the strongest with 500 against 100 for the other two. The row order
            // expected in the tests rests on this and on who owns the guild.
            m->set_atk(id == kOther ? 500 : 100);
            guild->LocalMemberMsgCache()[id] = m;
        }
        // The guild is set before the membership id, because a change of that id starts a guild
        // fetch, and a held guild answers it without a request. Clearing the requests last also
        // drops those of the sign-in.
        Data::GameManager::CurrentGuildInfo().SetValue(guild);
        UserData::Instance().GuildData()->Value()->ID()->SetValue(kGuild);
        server.ClearRequests();
        return guild;
    }
    GuildMenuLogic* OpenGuild() {
        GuildMenuLogic* menu = Open();
        // Waits for the three members that HoldGuild puts in, so a test must call this before it
        // removes one.
        EXPECT_TRUE(
            StepUntil([&] { return menu && MemberRows(menu->Layers_HaveGuild[0]).size() == 3; }));
        return menu;
    }
};

TEST_F(GuildRootTest, ALoadedGuildShowsAtOnceAndTheManagementTabFollowsOwnership) {
    const auto guild = HoldGuild(false);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetInfo"), 0u);
    EXPECT_EQ(Text(menu->Info, "name"), UI::NewUIText::EscapeMarkup("<Oak>"));
    EXPECT_EQ(Text(menu->Info, "lv"), "Lv2");
    EXPECT_EQ(MemberRows(menu->Layers_HaveGuild[0]),
              (std::vector<std::uint32_t>{kOther, characterId, kOther + 1}));
    EXPECT_TRUE(Clickable(menu->BtnLeaveGuild));

    menu->BtnTabs_HaveGuild[3]->SetValue(true);
    Step(1);
    // One tab button serves two pages: tab 3 opens page 4 for a plain member and page 3 for the
    // owner.
    EXPECT_EQ(menu->CurrentHaveGuildIndex(), 4);
    EXPECT_TRUE(Shown(menu->Layers_HaveGuild[4]->GetGameObject()));
    guild->Owner()->SetValue(characterId);  // the leadership comes to the player while shown
    // No step lies between the change of owner and these checks, so the page and the leave button
    // must follow within the SetValue call itself.
    EXPECT_TRUE(Shown(menu->Layers_HaveGuild[3]->GetGameObject()));
    EXPECT_FALSE(Shown(menu->Layers_HaveGuild[4]->GetGameObject()));
    EXPECT_FALSE(Clickable(menu->BtnLeaveGuild));
    guild->Owner()->SetValue(kOther);
    EXPECT_TRUE(Shown(menu->Layers_HaveGuild[4]->GetGameObject()));
    EXPECT_TRUE(Clickable(menu->BtnLeaveGuild));

    // The management container: back returns to the tabs and keeps the menu.
    Press(menu->Layers_HaveGuild[4]->GetGameObject()->Find("anchor/Grid/btnApplyFor"));
    EXPECT_TRUE(Shown(menu->HaveGuild_Manage));
    auto* apply = menu->HaveGuild_Manage->Find("applyForLayer")->GetComponent<GuildMenuLayer>();
    EXPECT_EQ(apply->Type(), GuildMenuLayer::RecruitmentLayer);
    apply->Init(GuildMenuLayer::KickoutLayer);
    // A layer keeps the type it was first given: a second Init with another type changes nothing.
    EXPECT_EQ(apply->Type(), GuildMenuLayer::RecruitmentLayer);
    // With the management container open, back closes just that container. The last of the three
    // checks makes sure that the menu itself is still there.
    Press(menu->GetGameObject()->Find("Buttons/btnBack"));
    EXPECT_FALSE(Shown(menu->HaveGuild_Manage));
    EXPECT_TRUE(Shown(menu->HaveGuild_Layers));
    EXPECT_TRUE(Shown(menu->GetGameObject()));

    // The missions tab hides the header, boss and shop; leave stays.
    menu->BtnTabs_HaveGuild[1]->SetValue(true);
    Step(1);
    EXPECT_FALSE(Shown(menu->Info));
    EXPECT_FALSE(Shown(menu->BtnGuildBoss));
    EXPECT_FALSE(Shown(menu->BtnGuildShop));
    EXPECT_TRUE(Shown(menu->BtnLeaveGuild));
    EXPECT_TRUE(Shown(menu->Mission->GetGameObject()));
}

TEST_F(GuildRootTest, TheMemberLoaderAsksOnlyWithoutRecordsAndEndsOnAnEmptyReply) {
    const auto guild = HoldGuild(true);
    const std::string members = "/UlmarchGame/Guild/GetMembers";
    bool ended = false;
    main->StartCoroutine(Ends(GuildMenuLayer::GetMembersInfo(), &ended));
    // With records cached the routine ends inside StartCoroutine, so the flag is already set
    // without a step.
    EXPECT_TRUE(ended);
    EXPECT_EQ(server.CountRequests(members), 0u);
    // The server lists nobody for a guild the player is not in: text 10230, nothing cached.
    guild->LocalMemberMsgCache().clear();
    ended = false;
    main->StartCoroutine(Ends(GuildMenuLayer::GetMembersInfo(), &ended));
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    EXPECT_EQ(server.CountRequests(members), 1u);
    EXPECT_EQ(BarText(), UI::TranslationManager::GetTransResultById(10230));
    EXPECT_TRUE(guild->LocalMemberMsgCache().empty());
}

TEST_F(GuildRootTest, AKickRebuildsTheShownInformationPageAndAHiddenOneAtItsNextShow) {
    const auto guild = HoldGuild(true);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    GuildMenuLayer* info = menu->Layers_HaveGuild[0];
    guild->Members()->Remove(kOther + 1);
    GuildReplies::EnableRefresh();
    ASSERT_TRUE(StepUntil([&] { return MemberRows(info).size() == 2; }));
    // The player owns the guild here and stands before kOther in spite of 100 against 500, so
    // ownership goes before strength in the order.
    EXPECT_EQ(MemberRows(info), (std::vector<std::uint32_t>{characterId, kOther}));

    menu->BtnTabs_HaveGuild[2]->SetValue(true);
    Step(2);
    guild->Members()->Remove(kOther);
    GuildReplies::EnableRefresh();
    Step(3);
    // Three steps have passed since the refresh, yet the hidden page still holds its two old rows
    // although one member is left. The rebuild comes when the tab is shown again.
    EXPECT_EQ(MemberRows(info).size(), 2u);  // hidden: not rebuilt yet
    menu->BtnTabs_HaveGuild[0]->SetValue(true);
    ASSERT_TRUE(StepUntil([&] { return MemberRows(info).size() == 1; }));
}

TEST_F(GuildRootTest, TheHeaderCapsTheActivityBarAndLeavesAnUnknownEmblemEmpty) {
    const auto guild = HoldGuild(true, 500000);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    // The activity is 500000, but the label and the bar stop at the cap of 200000, so the bar is
    // exactly full. The later 150000 lies below the cap and is shown as it is.
    EXPECT_EQ(Text(menu->Info, "ProgressBar/Label"), "200000/200000");
    EXPECT_FLOAT_EQ(menu->ProgressBar->Value(), 1.0f);
    guild->Active()->SetValue(150000);  // level 9 of 10
    EXPECT_EQ(Text(menu->Info, "ProgressBar/Label"), "150000/200000");
    auto* icon = menu->Info->Find("icon")->GetComponent<platform::ui::UiSprite>();
    // A known emblem is set first, so the empty name afterwards proves that the unknown text
    // cleared the sprite and did not leave the old one standing.
    guild->Avatar()->SetValue("Guild_4");
    EXPECT_EQ(icon->SpriteName(), "Guild_4");
    guild->Avatar()->SetValue("[ff0000]x");
    EXPECT_EQ(icon->SpriteName(), "");
}

TEST_F(GuildRootTest, RowsMarkOwnerViceAndSelfAndTheRankingAndSkillsFollowTheGuild) {
    const auto guild = HoldGuild(false);
    guild->Level()->SetValue(4);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    GameObject* rows = menu->Layers_HaveGuild[0]->Grid;
    // Rows are named by member id, so a child is found by a path such as "9001/masterIcon". A
    // missing child and a hidden one both give "<hidden>".
    const auto sprite = [rows](std::uint32_t id, const char* child) {
        GameObject* go = rows->Find(std::to_string(id) + "/" + child);
        return Shown(go) ? go->GetComponent<platform::ui::UiSprite>()->SpriteName() : "<hidden>";
    };
    EXPECT_EQ(sprite(kOther, "masterIcon"), "img_GhHZ");
    EXPECT_TRUE(Shown(rows->Find(std::to_string(kOther) + "/master")));
    EXPECT_EQ(sprite(kOther + 1, "masterIcon"), "<hidden>");
    guild->ViceOwner()->Add(kOther + 1);
    // The mark of the vice owner appears without a step, so the row itself follows the guild's
    // list. Owner and vice owner use different sprites in the same child.
    EXPECT_EQ(sprite(kOther + 1, "masterIcon"), "img_GhHZ2");
    EXPECT_EQ(sprite(characterId, "Bg"), "duel_bg5");
    EXPECT_EQ(sprite(kOther + 1, "Bg"), "cell_bg");

    // Ticking a row twice leaves it out of the selection.
    GuildMenuLayer* info = menu->Layers_HaveGuild[0];
    auto* cell = rows->Find(std::to_string(kOther + 1))->GetComponent<GuildMenuItem>();
    info->Item_BtnSelectClickedEventHandler(cell, true);
    EXPECT_EQ(info->KickoutList().Count(), 1);
    info->Item_BtnSelectClickedEventHandler(cell, false);
    EXPECT_EQ(info->KickoutList().Count(), 0);

    // The ranking sub-tab swaps the lists; its page is built when first shown.
    GameObject* page = info->GetGameObject();
    auto* ranking = page->Find("ActiveGameObject")->GetComponent<GuildMenuLayer>();
    // The ranking page can be looked up while hidden but has no rows yet. They come after the
    // toggle, hence the wait for three below.
    EXPECT_TRUE(MemberRows(ranking).empty());
    page->Find("bar_chat/1")->GetComponent<platform::ui::UiToggle>()->SetValue(true);
    EXPECT_FALSE(Shown(page->Find("ATKGameObject")));
    EXPECT_FALSE(Shown(page->Find("bar_chat/title")));
    EXPECT_TRUE(Shown(page->Find("bar_chat/active")));
    ASSERT_TRUE(StepUntil([&] { return MemberRows(ranking).size() == 3; }));
    page->Find("bar_chat/0")->GetComponent<platform::ui::UiToggle>()->SetValue(true);
    EXPECT_TRUE(Shown(page->Find("ATKGameObject")));
    EXPECT_FALSE(Shown(page->Find("ActiveGameObject")));

    // Skills: ten levels, four reached; a level change while shown marks the fifth.
    menu->BtnTabs_HaveGuild[2]->SetValue(true);
    GameObject* skills = menu->Layers_HaveGuild[2]->Grid;
    ASSERT_TRUE(StepUntil([&] { return skills->GetTransform()->ChildCount() == 10; }));
    Step(1);
    const auto reached = [skills] {
        int n = 0;
        for (int i = 0; i < skills->GetTransform()->ChildCount(); ++i)
            n += Shown(skills->GetTransform()->GetChild(i)->GetGameObject()->Find("activate"));
        return n;
    };
    EXPECT_EQ(reached(), 4);
    guild->Level()->SetValue(5);
    // Read straight after the change with no step between: the page shown reacts to the level
    // itself and is not rebuilt from a reply.
    EXPECT_EQ(reached(), 5);
}

TEST_F(GuildRootTest, TheMissionsRouteOpensOnTheMissionsTab) {
    HoldGuild(false);
    UI::MenuBaseExtensions::ToMenu(151);
    GuildMenuLogic* menu = nullptr;
    // The route hands back no menu, so it is looked up anew on every step until it exists and has
    // a current tab of the guild root.
    ASSERT_TRUE(StepUntil([&] {
        menu = main->getMenu<GuildMenuLogic>();
        return menu != nullptr && menu->CurrentHaveGuildTab() != nullptr;
    }));
    Step(2);
    EXPECT_EQ(menu->CurrentHaveGuildTab()->GetGameObject()->Name(), "1");
    EXPECT_TRUE(Shown(menu->Mission->GetGameObject()));
    EXPECT_FALSE(Shown(menu->Info));
}

}  // namespace
}  // namespace Orvex::Guild::test
