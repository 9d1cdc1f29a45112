// The guild menu on the local server with the full client: the no-guild root with the peers'
// guilds by activity, a search by id, an application greying the join button until the owner
// accepts and the menu turns to the guild root; founding with the second emblem; the shared guild
// fetch (one request for two callers, a transport error not blocking the next); and the guild
// root's tabs, header and refresh with a loaded guild. PNGs of both roots are written.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/guild/menu/GuildMenuItem.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuLayout.h"
#include "features/social/guild/menu/GuildMenuLogic.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "features/social/guild/records/GuildTargets.h"
#include "features/social/guild/screens/AssignGuildMission.h"
#include "features/social/guild/menu/GuildMenuPromote.h"
#include "features/social/guild/menu/GuildMenuRules.h"
#include "features/social/guild/raid/GuildRaidManager.h"
#include "features/social/SocialServerFixture.h"
#include "framework/ClientTime.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataServices.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UIStyleHelper.h"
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

// Calls the click handler directly and does not go through the button's collider, so a greyed
// button would react as well; tests that care check Clickable separately. The assertion leaves
// just this helper, and the calling test goes on after it.
void Press(GameObject* target) {
    ASSERT_NE(target, nullptr);
    platform::ui::UiEventListener::Get(target)->onClick.Invoke(target);
}

// An object counts as shown when its parents are active too. A null object counts as not shown, so
// expecting false also passes when a path finds nothing.
bool Shown(GameObject* go) {
    return go != nullptr && go->ActiveInHierarchy();
}

std::string Text(GameObject* root, const std::string& path) {
    GameObject* go = root != nullptr ? root->Find(path) : nullptr;
    auto* label = go != nullptr ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
}

// A greyed button is recognised by its switched-off collider. No button or no collider also counts
// as not clickable.
bool Clickable(GameObject* button) {
    auto* collider = button != nullptr ? button->GetComponent<platform::ui::UiCollider>() : nullptr;
    return collider != nullptr && collider->Enabled();
}

// Writes the rendered picture for a person to look at. Nothing is compared, so a changed look does
// not fail a test here.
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
    // An empty result instead of a failure lets the waiting loops poll this before the page has
    // built its list.
    if (list == nullptr)
        return ids;
    for (const auto& row : list->Children()) {
        // An inactive child is not on the screen, so a guild it may still carry must not count.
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
    // Unlike the suggestion list, this reads children whether they are active or not. The kick
    // test depends on that when it counts the rows of a hidden page.
    platform::Transform* grid = page->Grid->GetTransform();
    for (int i = 0; i < grid->ChildCount(); ++i) {
        auto* cell = grid->GetChild(i)->GetGameObject()->GetComponent<GuildMenuItem>();
        if (cell != nullptr && cell->GuildMemberMsgData)
            ids.push_back(cell->GuildMemberMsgData->id());
    }
    return ids;
}

// Wraps a routine so that a test can see when it has finished. The flag is written through the
// pointer, so it must outlive the routine; the callers keep it in a local and wait for it.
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

// Adds the popup menus and the guild classes to the social fixture's client, along with helpers
// that work the menu as a player would. A test picks its other players itself: Bob comes from the
// base fixture and Carl from JoinCarl.
class GuildMenuScreensTest : public Social::test::SocialServer {
protected:
    void SetUp() override {
        SocialServer::SetUp();
        // The popup group hangs beside the main menu, under the same parent. The manager needs its
        // own root object, which is created first so that GroupRoot can point to it.
        GameObject* root = main->GetGameObject()->GetTransform()->Parent()->GetGameObject();
        GameObject* groupRoot = GameObject::Create("GlobalMenuGroupRoot", root);
        GameObject::Create("GlobalMenuGroup", root)
            ->AddComponent<UI::GlobalMenuUIGroupManager>()
            ->GroupRoot = groupRoot->GetTransform();
        UI::PopupMenus::RegisterAll();
        GuildTargets::Install();
        GuildMenuLayout::Install();
        // The guild layers and the shared fetch keep static state, so they are reset before each
        // test and again after it; a fetch or list left over would otherwise reach the next test.
        GuildMenuLayer::ResetForLogout();
        GuildInfoFetch::Reset();
    }
    void TearDown() override {
        GuildMenuLayer::ResetForLogout();
        GuildInfoFetch::Reset();
        // Carl's session was made on the fixture's server, so it is released before the base class
        // tears that server down.
        carl.reset();
        SocialServer::TearDown();
    }

    // Opens the menu and waits until either root, with or without a guild, has a current tab; the
    // two further steps let the page settle. If the wait fails the result can be null, which is
    // why callers assert on it.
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
    // Refusals reach the player through the floating bar, so the tests read its text to learn
    // which rule answered.
    static std::string BarText() {
        auto* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        return bar != nullptr ? Text(bar->GetGameObject(), "Content") : "<none>";
    }
    // A guild founded by the session's player `ownerId` (given the founding's diamonds); its id.
    std::uint32_t Found(TestSupport::LocalServerSession& owner, std::uint32_t ownerId,
                        const std::string& name) {
        // Gives exactly the price of founding, so the request is accepted and the owner has not
        // been handed more than it costs.
        GiveDiamonds(ownerId, 100);
        const auto created = owner.Post<Message::CommonMsgWithParam>(
            "/UlmarchGame/Guild/Create", {{"name", name}, {"avatar", "Guild_3"}});
        EXPECT_TRUE(created.success()) << created.message();
        // The reply carries the new guild as JSON in its parameter, and the id is read from there.
        // The check above is an EXPECT because a function that returns a value cannot use ASSERT.
        return Data::SchemaCodec::ParseJson<Data::GuildProto>(created.param()).id();
    }
    // Signs in a third player on the same server. The reply to creating the character carries the
    // new id as text in its message.
    void JoinCarl() {
        carl = std::make_unique<TestSupport::LocalServerSession>(server);
        const auto created = carl->SignInAndCreate("carl", R"({"Name":"Carl"})");
        ASSERT_TRUE(created.success()) << created.message();
        carlId = static_cast<std::uint32_t>(std::stoul(created.message()));
    }
    // Sets the value through the input field, so the field's own limits and change handlers run as
    // they do for typing. The path must exist; it is not checked.
    static void Type(GuildMenuLayer* page, const char* path, const std::string& text) {
        auto* input = page->GetGameObject()->Find(path)->GetComponent<platform::ui::UiInputField>();
        input->SetValue(text);
    }
    // Presses OK on the shared confirmation dialog. The dialog has to be open already, so callers
    // step a few frames after the click that asks for it.
    static void ConfirmDialog() {
        auto* dialog = UI::GlobalMenuUIGroupManager::Instance()->getMenu<UI::CommonMenuLogic>();
        ASSERT_NE(dialog, nullptr);
        dialog->BtnOKClicked(nullptr);
    }

    // Empty until a test calls JoinCarl; carlId stays 0 for as long.
    std::unique_ptr<TestSupport::LocalServerSession> carl;
    std::uint32_t carlId = 0;
};

TEST_F(GuildMenuScreensTest, AnApplicationGreysJoinUntilTheOwnerAcceptsAndTheGuildRootShows) {
    JoinPeer();
    JoinCarl();
    // Both guilds are founded before the client signs in, so the first list of suggestions it asks
    // for already holds them. Oak comes first and gets the smaller id, which the order below
    // depends on.
    const std::uint32_t oak = Found(*bob, bobId, "Oak");
    const std::uint32_t elm = Found(*carl, carlId, "[b]Elm");
    SignIn();
    GuildMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Layer 0 is the root for players without a guild and layer 1 the guild's own. Tab objects are
    // named by their index, so the name "0" means the first tab.
    EXPECT_TRUE(Shown(menu->GuildLayers[0]));
    EXPECT_FALSE(Shown(menu->GuildLayers[1]));
    EXPECT_EQ(menu->CurrentNoneGuildTab()->GetGameObject()->Name(), "0");
    EXPECT_FALSE(Shown(menu->BtnLeaveGuild));
    GuildMenuLayer* suggested = menu->Layers_NoneGuild[0];
    // The suggestions come from the server, so the rows appear some frames after the page does.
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
    // Covers both presses: the bad text is refused before anything is sent, and Elm is already
    // among the suggestions, so its row needs no request.
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/Search"), 0u);
    // The search result is placed in the page's second grid; the first one belongs to the
    // suggestions.
    auto* result = search->Grid2->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(Text(result, "name"), UI::NewUIText::EscapeMarkup("[b]Elm"));

    // Applying to Oak from its row greys its join button.
    menu->BtnTabs_NoneGuild[0]->SetValue(true);
    Step(2);
    GuildMenuItem* oakCell = nullptr;
    for (const auto& row : suggested->Grid->GetComponent<UI::UIWrapContentExtension>()->Children())
        if (auto* cell = row->GetGameObject()->GetComponent<GuildMenuItem>();
            cell && cell->Proto() && cell->Proto()->id() == oak)
            oakCell = cell;
    ASSERT_NE(oakCell, nullptr);
    Press(oakCell->GetGameObject()->Find(GuildMenuItem::BTNJOIN));
    const auto own = UserData::Instance().GuildData()->Value();
    // The application is entered in the player's own record when it has gone through, and the row
    // takes its greyed look from there.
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
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->GuildLayers[1]); }));
    // A second wait is needed because the root can be shown before the member records have arrived
    // and the rows are built.
    ASSERT_TRUE(StepUntil([&] { return MemberRows(menu->Layers_HaveGuild[0]).size() == 2; }));
    EXPECT_FALSE(Shown(menu->GuildLayers[0]));
    EXPECT_EQ(menu->CurrentHaveGuildTab()->GetGameObject()->Name(), "0");
    EXPECT_EQ(Text(menu->Info, "name"), "Oak");
    EXPECT_EQ(Text(menu->Info, "id"), "ID:" + std::to_string(oak));
    // Members over places: Bob and the client in a new guild of 20.
    EXPECT_EQ(Text(menu->Info, "content"), "2/20");
    // Bob owns the guild and so comes first.
    EXPECT_EQ(MemberRows(menu->Layers_HaveGuild[0]),
              (std::vector<std::uint32_t>{bobId, characterId}));
    EXPECT_TRUE(Clickable(menu->BtnLeaveGuild));
    Snapshot("guild-menu-guild.png");

    menu->BtnTabs_HaveGuild[2]->SetValue(true);
    GuildMenuLayer* skills = menu->Layers_HaveGuild[2];
    // The grid has one row for each guild level, ten in all, whatever level the guild has reached.
    ASSERT_TRUE(StepUntil([&] { return skills->Grid->GetTransform()->ChildCount() == 10; }));
    Step(1);
    int active = 0;
    for (int i = 0; i < 10; ++i)
        active +=
            Shown(skills->Grid->GetTransform()->GetChild(i)->GetGameObject()->Find("activate"));
    EXPECT_EQ(active, 1);  // a new guild stands at level 1
    // Rows are named by level, counted from 1, so the fourth child is "4".
    EXPECT_EQ(skills->Grid->GetTransform()->GetChild(3)->GetGameObject()->Name(), "4");

    // The applicant loader: none held, asked from 0; held with the red point off, nothing asked;
    // the red point on, asked from the count held and the point off after.
    const std::string applicants = "/UlmarchGame/Guild/GetApplicants";
    // The red point is the flag for new applicants. The loader uses it to decide whether a list it
    // already holds is out of date.
    const auto point =
        UserData::Instance().RedPointSubjects().at(Data::RedPointCondition::GuildNewApplicant);
    // Runs the loader to its end before anything is counted, so that each call below can be judged
    // by itself.
    const auto load = [&] {
        bool ended = false;
        main->StartCoroutine(Ends(skills->GetRecruitments(), &ended));
        EXPECT_TRUE(StepUntil([&] { return ended; }));
    };
    server.ClearRequests();
    load();
    EXPECT_EQ(server.CountRequests(applicants), 1u);
    EXPECT_NE(LastBody(server, applicants).find("start=0"), std::string::npos);
    auto held = std::make_shared<Message::GuildMemberMsg>();
    held->set_id(777);
    // The list held by the game manager now has one entry, so the next request has to start at 1.
    Data::GameManager::GuildApplicants().Add(held);
    load();
    EXPECT_EQ(server.CountRequests(applicants), 1u);
    point->SetValue(true);
    load();
    // The second request was caused by the red point alone, since the held list did not change
    // between the two calls.
    EXPECT_EQ(server.CountRequests(applicants), 2u);
    EXPECT_NE(LastBody(server, applicants).find("start=1"), std::string::npos);
    EXPECT_FALSE(point->Value());
}

TEST_F(GuildMenuScreensTest, FoundingWithTheSecondEmblemCostsAHundredDiamonds) {
    // 150 diamonds cover the price once and leave a rest that can be checked afterwards.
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
    // Picking another emblem takes the mark off the first one, so there is a single choice for the
    // confirm button to take over.
    EXPECT_FALSE(Shown(grid->Find("0/select")));
    Press(page->Find("SelectIcon/btnConfirm"));
    EXPECT_FALSE(Shown(page->Find("SelectIcon")));
    // The children are numbered from 0 and the emblem names from 1, so the child "1" stands for
    // "Guild_2".
    EXPECT_EQ(page->Find("icon/icon")->GetComponent<platform::ui::UiSprite>()->SpriteName(),
              "Guild_2");

    // With 150 diamonds the price is no obstacle, so the missing name is what refuses this press.
    Press(page->Find("btnCreate"));  // no name yet
    EXPECT_EQ(BarText(), UI::TranslationManager::GetTransResultById(10485));
    Type(create, "inputBg/input", "Pine");
    Press(page->Find("btnCreate"));
    Step(2);
    // The click only asks; the founding goes out once the dialog is confirmed.
    ConfirmDialog();
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->GuildLayers[1]); }));
    // 150 - 100 = 50, checked in the client's copy and then in the server's record, so a price
    // deducted on one side alone would show up.
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 50);
    EXPECT_EQ(Stored(characterId).diamond(), 50);
    ASSERT_TRUE(GuildReplies::Current());
    EXPECT_EQ(GuildReplies::Current()->Avatar()->Value(), "Guild_2");
    EXPECT_EQ(Text(menu->Info, "name"), "Pine");
    // The owner cannot leave.
    EXPECT_FALSE(Clickable(menu->BtnLeaveGuild));
}

// The screen a player reads: the tab shown wears the selected look (the others the unselected one),
// the close button lies on the dialog, and the founding price reads in diamonds.
TEST_F(GuildMenuScreensTest, TheShownTabLooksSelectedAndTheDialogHoldsItsCloseAndPrice) {
    SignIn();
    GuildMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    // The menu is a copy of its template: each tab's caption keeps a look of its own to change.
    for (int shown = 2; shown >= 0; --shown) {
        menu->BtnTabs_NoneGuild[static_cast<std::size_t>(shown)]->SetValue(true);
        Step(2);
        for (int i = 0; i < 3; ++i) {
            auto* look = menu->BtnTabs_NoneGuild[static_cast<std::size_t>(i)]
                             ->GetGameObject()
                             ->Find("Label")
                             ->GetComponent<UI::UIStyleHelper>();
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->Style(),
                      i == shown ? UI::UIStyleType::TabSelected : UI::UIStyleType::TabUnselected)
                << "tab " << i << " with tab " << shown << " shown";
        }
    }

    GameObject* root = menu->GetGameObject();
    const auto dialog = root->Find("Bg")->GetComponent<platform::ui::UiSprite>()->WorldCorners();
    const auto close =
        root->Find("Buttons/btnBack")->GetComponent<platform::ui::UiSprite>()->WorldCorners();
    // Corner 0 holds the smallest x and y and corner 2 the largest, so the four comparisons ask
    // for the whole close button to lie within the dialog.
    for (const auto& corner : close) {
        EXPECT_GE(corner.x, dialog[0].x);
        EXPECT_LE(corner.x, dialog[2].x);
        EXPECT_GE(corner.y, dialog[0].y);
        EXPECT_LE(corner.y, dialog[2].y);
    }

    menu->BtnTabs_NoneGuild[1]->SetValue(true);
    Step(2);
    GameObject* found = menu->Layers_NoneGuild[1]->GetGameObject()->Find("btnCreate");
    GameObject* icon = found->Find("icon");
    ASSERT_TRUE(Shown(icon));
    EXPECT_EQ(icon->GetComponent<platform::ui::UiSprite>()->SpriteName(), "icon_diamond");
    EXPECT_EQ(Text(found, "txt"), "100");
    // The right edge of the icon must end before the price text's position, so the two do not
    // overlap.
    EXPECT_LT(icon->GetComponent<platform::ui::UiSprite>()->WorldCorners()[2].x,
              found->Find("txt")->GetTransform()->Position().x);
}

TEST_F(GuildMenuScreensTest, OverlappingFetchesShareOneRequestAndATransportErrorEndsTheFetch) {
    JoinPeer();
    const std::uint32_t oak = Found(*bob, bobId, "Oak");
    SignIn();
    // The membership's own change fetches the guild first; then it is dropped again.
    UserData::Instance().GuildData()->Value()->ID()->SetValue(oak);
    ASSERT_TRUE(StepUntil([] { return !GuildInfoFetch::IsConnecting(); }));
    // With no guild held, the next caller really has to ask the server instead of being answered
    // from memory.
    Data::GameManager::CurrentGuildInfo().SetValue(nullptr);
    server.ClearRequests();

    // Unreachable: the fetch ends false and the next one is not held back.
    const std::string api = rest->API().Value();
    // Nothing answers at this address, so the request ends with a transport error and not with a
    // refusal from the server.
    rest->API().SetValue("http://127.0.0.1:1/UlmarchGame/");
    std::vector<bool> answers;
    Data::UserDataServices::Current().GetGuildInfo([&](bool ok) { answers.push_back(ok); });
    // True as soon as the call returns: the fetch marks itself as running before the first frame
    // passes, and that is what lets a second caller join it.
    EXPECT_TRUE(GuildInfoFetch::IsConnecting());
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(GuildInfoFetch::IsConnecting());

    rest->API().SetValue(api);
    Data::UserDataServices::Current().GetGuildInfo([&](bool ok) { answers.push_back(ok); });
    // The second caller comes through the menu's own routine while the first request is still
    // under way. Both are answered, and the count below shows that they shared one request.
    main->StartCoroutine(GuildMenuLogic::GetGuildInfo([&](bool ok) { answers.push_back(ok); }));
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    // The failed attempt never reached the server, so it is not in this count.
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetInfo"), 1u);
    // Held now: a further caller is answered at once.
    main->StartCoroutine(GuildMenuLogic::GetGuildInfo([&](bool ok) { answers.push_back(ok); }));
    Step(1);
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetInfo"), 1u);
}

// Puts the client into a guild without founding one on the server: the guild, its members and
// their records are placed straight into the client's state. These tests can therefore set
// ownership, level or activity freely and watch how the pages follow.
class GuildRootTest : public GuildMenuScreensTest {
protected:
    // Made-up ids. The server has no such guild for this player, so a page that asked for it would
    // not get these members back.
    static constexpr std::uint32_t kGuild = 40;
    static constexpr std::uint32_t kOther = 9001;

    // A loaded guild of the player with members cached: no request is needed to show it.
    std::shared_ptr<Data::GuildInfo> HoldGuild(bool owner, std::uint32_t active = 0) {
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
            // kOther is the strongest at 500 and the other two tie at 100, so a row order by
            // strength and one by ownership can be told apart.
            m->set_atk(id == kOther ? 500 : 100);
            guild->LocalMemberMsgCache()[id] = m;
        }
        // The guild is held before the membership is set, because a change of the membership id
        // starts a fetch when no guild is there.
        Data::GameManager::CurrentGuildInfo().SetValue(guild);
        UserData::Instance().GuildData()->Value()->ID()->SetValue(kGuild);
        // Requests from signing in are dropped, so tests can count from zero.
        server.ClearRequests();
        return guild;
    }
    // Ready means that the three rows from HoldGuild are built. A test that wants more or fewer
    // members changes them after this call, or the wait would not end.
    GuildMenuLogic* OpenGuild() {
        GuildMenuLogic* menu = Open();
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
    // The owner comes first, then the two members of equal strength by id, which needs the
    // player's id to be below kOther + 1.
    EXPECT_EQ(MemberRows(menu->Layers_HaveGuild[0]),
              (std::vector<std::uint32_t>{kOther, characterId, kOther + 1}));
    EXPECT_TRUE(Clickable(menu->BtnLeaveGuild));

    menu->BtnTabs_HaveGuild[3]->SetValue(true);
    Step(1);
    // There are four tabs but five pages: the last tab opens page 3 for the leader and page 4 for
    // the other members. That is why its tab index and its page index differ here.
    EXPECT_EQ(menu->CurrentHaveGuildIndex(), 4);
    EXPECT_TRUE(Shown(menu->Layers_HaveGuild[4]->GetGameObject()));
    // The pages follow the guild's owner value directly, so they have changed when SetValue
    // returns and no step is needed in between.
    guild->Owner()->SetValue(characterId);  // the leadership comes to the player while shown
    EXPECT_TRUE(Shown(menu->Layers_HaveGuild[3]->GetGameObject()));
    EXPECT_FALSE(Shown(menu->Layers_HaveGuild[4]->GetGameObject()));
    // The leader cannot leave the guild, so the button greys with the change and comes back when
    // the leadership goes.
    EXPECT_FALSE(Clickable(menu->BtnLeaveGuild));
    guild->Owner()->SetValue(kOther);
    EXPECT_TRUE(Shown(menu->Layers_HaveGuild[4]->GetGameObject()));
    EXPECT_TRUE(Clickable(menu->BtnLeaveGuild));

    // The management container: back returns to the tabs and keeps the menu.
    Press(menu->Layers_HaveGuild[4]->GetGameObject()->Find("anchor/Grid/btnApplyFor"));
    EXPECT_TRUE(Shown(menu->HaveGuild_Manage));
    auto* apply = menu->HaveGuild_Manage->Find("applyForLayer")->GetComponent<GuildMenuLayer>();
    EXPECT_EQ(apply->Type(), GuildMenuLayer::RecruitmentLayer);
    // A second Init with another type must not turn the page into a different one; the type from
    // the first call stays.
    apply->Init(GuildMenuLayer::KickoutLayer);
    EXPECT_EQ(apply->Type(), GuildMenuLayer::RecruitmentLayer);
    // The same back button closes the menu from the tabs, so here it must give up the container
    // alone and leave the menu standing.
    Press(menu->GetGameObject()->Find("Buttons/btnBack"));
    EXPECT_FALSE(Shown(menu->HaveGuild_Manage));
    EXPECT_TRUE(Shown(menu->HaveGuild_Layers));
    EXPECT_TRUE(Shown(menu->GetGameObject()));
    // A tab tapped from the management container leaves it for that tab's page.
    Press(menu->Layers_HaveGuild[4]->GetGameObject()->Find("anchor/Grid/btnMemberManage"));
    EXPECT_TRUE(Shown(menu->HaveGuild_Manage));
    // The tab change has to close the container as well; otherwise the chosen page would be active
    // beneath a parent that is still hidden.
    menu->BtnTabs_HaveGuild[0]->SetValue(true);
    Step(1);
    EXPECT_FALSE(Shown(menu->HaveGuild_Manage));
    EXPECT_TRUE(Shown(menu->HaveGuild_Layers));
    EXPECT_TRUE(Shown(menu->Layers_HaveGuild[0]->GetGameObject()));

    // The missions tab hides the header, boss and shop; leave stays.
    menu->BtnTabs_HaveGuild[1]->SetValue(true);
    Step(1);
    EXPECT_FALSE(Shown(menu->Info));
    EXPECT_FALSE(Shown(menu->BtnGuildBoss));
    EXPECT_FALSE(Shown(menu->BtnGuildShop));
    EXPECT_TRUE(Shown(menu->BtnLeaveGuild));
    EXPECT_TRUE(Shown(menu->Mission->GetGameObject()));
}

// A member row shows what the member's record carries: its combat power and the time since its
// last login, the player's own row online.
TEST_F(GuildRootTest, AMemberRowShowsTheCombatPowerAndLastLoginItsRecordCarries) {
    const auto guild = HoldGuild(false);
    // Login times are stored as absolute seconds and shown as elapsed time, so they are counted
    // back from the client's own clock.
    const std::int64_t now = Flint::ClientTime::Now().ToUnixTimeSeconds();
    // Id, seconds since the last login, and whether the member is online: 60 seconds fall under
    // the five-minute limit of the login text, 30 * 60 give 30 minutes, and online outranks the
    // time.
    for (auto [id, ago, online] :
         {std::tuple{kOther, 60, false}, {kOther + 1, 30 * 60, false}, {characterId, 0, true}}) {
        auto& m = *guild->LocalMemberMsgCache()[id];
        m.mutable_lastlogintime()->set_seconds(now - ago);
        m.set_isonline(online);
    }
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    GameObject* rows = menu->Layers_HaveGuild[0]->GetGameObject()->Find("ATKGameObject/SV/Grid");
    ASSERT_NE(rows, nullptr);
    // Rows are named by member id, so a label is reached by id and part name.
    const auto row = [&](std::uint32_t id, const char* part) {
        return Text(rows, std::to_string(id) + "/" + part);
    };
    // The wording is written out here, unlike in the other tests, so that caption and number are
    // checked as the player reads them.
    EXPECT_EQ(row(kOther, "atk"), "战力 500");
    EXPECT_EQ(row(kOther, "status"), "刚刚");
    EXPECT_EQ(row(kOther + 1, "atk"), "战力 100");
    EXPECT_EQ(row(kOther + 1, "status"), "30分钟前");
    // The colour marks are part of the label's text and are drawn as colour, so they belong to the
    // expected string.
    EXPECT_EQ(row(characterId, "status"), "[00FF00]在线[-]");
}

TEST_F(GuildRootTest, TheMemberLoaderAsksOnlyWithoutRecordsAndEndsOnAnEmptyReply) {
    const auto guild = HoldGuild(true);
    const std::string members = "/UlmarchGame/Guild/GetMembers";
    bool ended = false;
    main->StartCoroutine(Ends(GuildMenuLayer::GetMembersInfo(), &ended));
    // No step lies between the start and this check: with records in the cache the routine has
    // nothing to wait for and ends inside StartCoroutine.
    EXPECT_TRUE(ended);
    EXPECT_EQ(server.CountRequests(members), 0u);
    // The server lists nobody for a guild the player is not in: text 10230, nothing cached.
    guild->LocalMemberMsgCache().clear();
    ended = false;
    main->StartCoroutine(Ends(GuildMenuLayer::GetMembersInfo(), &ended));
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    // An empty cache makes the loader ask once, and the empty reply must still end the routine, or
    // whoever waits for it would hang.
    EXPECT_EQ(server.CountRequests(members), 1u);
    EXPECT_EQ(BarText(), UI::TranslationManager::GetTransResultById(10230));
    EXPECT_TRUE(guild->LocalMemberMsgCache().empty());
}

TEST_F(GuildRootTest, AKickRebuildsTheShownInformationPageAndAHiddenOneAtItsNextShow) {
    const auto guild = HoldGuild(true);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    GuildMenuLayer* info = menu->Layers_HaveGuild[0];
    // The id leaves the guild's list but the record stays in the cache. Rows need both, so the
    // member disappears at the next rebuild.
    guild->Members()->Remove(kOther + 1);
    GuildReplies::EnableRefresh();
    ASSERT_TRUE(StepUntil([&] { return MemberRows(info).size() == 2; }));
    // The player leads this guild and stays on top although kOther is stronger.
    EXPECT_EQ(MemberRows(info), (std::vector<std::uint32_t>{characterId, kOther}));

    menu->BtnTabs_HaveGuild[2]->SetValue(true);
    Step(2);
    guild->Members()->Remove(kOther);
    GuildReplies::EnableRefresh();
    // Gives a hidden page time to rebuild if it were going to, so the unchanged count below means
    // something.
    Step(3);
    EXPECT_EQ(MemberRows(info).size(), 2u);  // hidden: not rebuilt yet
    // The refresh flag raised while the page was hidden is still set, and showing the page uses
    // it.
    menu->BtnTabs_HaveGuild[0]->SetValue(true);
    ASSERT_TRUE(StepUntil([&] { return MemberRows(info).size() == 1; }));
}

TEST_F(GuildRootTest, TheHeaderCapsTheActivityBarAndLeavesAnUnknownEmblemEmpty) {
    // An activity far above the table's highest threshold, 200000, so both numbers on the bar have
    // to be capped.
    const auto guild = HoldGuild(true, 500000);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text(menu->Info, "ProgressBar/Label"), "200000/200000");
    EXPECT_FLOAT_EQ(menu->ProgressBar->Value(), 1.0f);
    guild->Active()->SetValue(150000);  // level 9 of 10
    // Below the top the value is shown as it is, against the threshold of the next level.
    EXPECT_EQ(Text(menu->Info, "ProgressBar/Label"), "150000/200000");
    auto* icon = menu->Info->Find("icon")->GetComponent<platform::ui::UiSprite>();
    guild->Avatar()->SetValue("Guild_4");
    EXPECT_EQ(icon->SpriteName(), "Guild_4");
    // The emblem name is text from the guild's record. A name that is not one of the emblems gives
    // an empty sprite instead of being passed on or leaving the last emblem in place.
    guild->Avatar()->SetValue("[ff0000]x");
    EXPECT_EQ(icon->SpriteName(), "");
}

TEST_F(GuildRootTest, RowsMarkOwnerViceAndSelfAndTheRankingAndSkillsFollowTheGuild) {
    const auto guild = HoldGuild(false);
    // Set before the menu opens, so the skills page is first built at level 4.
    guild->Level()->SetValue(4);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    GameObject* rows = menu->Layers_HaveGuild[0]->Grid;
    // A missing child and a hidden one both read as "<hidden>", so a row without a mark can be
    // compared like one with a sprite.
    const auto sprite = [rows](std::uint32_t id, const char* child) {
        GameObject* go = rows->Find(std::to_string(id) + "/" + child);
        return Shown(go) ? go->GetComponent<platform::ui::UiSprite>()->SpriteName() : "<hidden>";
    };
    EXPECT_EQ(sprite(kOther, "masterIcon"), "img_GhHZ");
    EXPECT_TRUE(Shown(rows->Find(std::to_string(kOther) + "/master")));
    EXPECT_EQ(sprite(kOther + 1, "masterIcon"), "<hidden>");
    guild->ViceOwner()->Add(kOther + 1);
    // The mark appears on the row already shown, without a rebuild or a step, so the rows follow
    // the vice leader list themselves.
    EXPECT_EQ(sprite(kOther + 1, "masterIcon"), "img_GhHZ2");
    // The player's own row has a background of its own, whatever rank the player holds.
    EXPECT_EQ(sprite(characterId, "Bg"), "duel_bg5");
    EXPECT_EQ(sprite(kOther + 1, "Bg"), "cell_bg");

    // Ticking a row twice leaves it out of the selection.
    GuildMenuLayer* info = menu->Layers_HaveGuild[0];
    auto* cell = rows->Find(std::to_string(kOther + 1))->GetComponent<GuildMenuItem>();
    // The handler is called directly with the new tick state: true adds the member to the
    // selection and false takes it out again.
    info->Item_BtnSelectClickedEventHandler(cell, true);
    EXPECT_EQ(info->KickoutList().Count(), 1);
    info->Item_BtnSelectClickedEventHandler(cell, false);
    EXPECT_EQ(info->KickoutList().Count(), 0);

    // The ranking sub-tab swaps the lists; its page is built when first shown.
    GameObject* page = info->GetGameObject();
    auto* ranking = page->Find("ActiveGameObject")->GetComponent<GuildMenuLayer>();
    // An empty grid here shows that the ranking was not built along with the page; the rows come
    // with the first change to the sub-tab.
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
    // Counts the rows whose mark is shown, which equals the guild's level as long as the rows
    // follow it.
    const auto reached = [skills] {
        int n = 0;
        for (int i = 0; i < skills->GetTransform()->ChildCount(); ++i)
            n += Shown(skills->GetTransform()->GetChild(i)->GetGameObject()->Find("activate"));
        return n;
    };
    EXPECT_EQ(reached(), 4);
    // The fifth row is marked at once, although the page was built at level 4.
    guild->Level()->SetValue(5);
    EXPECT_EQ(reached(), 5);
}

TEST_F(GuildRootTest, TheMissionsRouteOpensOnTheMissionsTab) {
    HoldGuild(false);
    // The route returns no menu, so the test looks for it on the main menu until it is there and
    // has a current tab.
    UI::MenuBaseExtensions::ToMenu(151);
    GuildMenuLogic* menu = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        menu = main->getMenu<GuildMenuLogic>();
        return menu != nullptr && menu->CurrentHaveGuildTab() != nullptr;
    }));
    Step(2);
    // The route has to pass over tab 0, on which the menu otherwise opens.
    EXPECT_EQ(menu->CurrentHaveGuildTab()->GetGameObject()->Name(), "1");
    EXPECT_TRUE(Shown(menu->Mission->GetGameObject()));
    EXPECT_FALSE(Shown(menu->Info));
}

// Two players on the local server: the client founds a guild and accepts the peer (push 31), both
// hold it from push 21; both send supporters to the mission and the client's panel shows the peer's
// share (push 206); the client's boss report reaches the peer (push 23); a kick reaches the peer
// (push 32) and ends its membership. A PNG of the mission panel is written.
TEST_F(GuildRootTest, TwoPlayersShareTheGuildItsMissionAndItsBoss) {
    JoinPeer();
    SignIn(1000);
    bool created = false;
    // Founded by the request itself and not through the page, which has a test of its own; this
    // one is about what travels between the two players.
    Guild::CreatGuild(*rest, "Oak", "Guild_1",
                      [&](const Message::CommonMsgWithParam& r) { created = r.success(); });
    ASSERT_TRUE(StepUntil([&] { return created; }));
    const auto guild = GuildReplies::Current();
    const std::uint32_t oak = guild->ID()->Value();
    ASSERT_TRUE(bob->Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Join",
                                                       {{"guildId", std::to_string(oak)}})
                    .success());
    bool accepted = false;
    Guild::AcceptGuildApply(*rest, bobId, false, [&](const Message::CommonMsgWithParamList& r) {
        accepted = r.success();
    });
    // The reply, the two pushes to the peer and the client's own member list arrive in no fixed
    // order, so the test waits for them together.
    ASSERT_TRUE(StepUntil([&] {
        return accepted && !peer->Bodies(31).empty() && !peer->Bodies(21).empty() &&
               guild->Members()->Contains(bobId);
    }));
    const auto accept =
        Data::SchemaCodec::ParseBinary<Message::CommonMsgWithParam>(peer->Bodies(31).back());
    EXPECT_EQ(accept.message(), std::to_string(oak));
    const auto held = Data::SchemaCodec::ParseBinary<Data::GuildProto>(peer->Bodies(21).back());
    EXPECT_EQ(held.id(), oak);
    std::vector<std::uint32_t> members(held.members().begin(), held.members().end());
    // Sorted first, because the order of members in the record is not part of what is checked.
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::uint32_t>{std::min(characterId, bobId),
                                                   std::max(characterId, bobId)}));

    // The mission: the client's one-key choice sent from the panel, then the peer's supporter.
    UI::MenuBaseExtensions::ToMenu(151);
    GuildMenuLogic* menu = nullptr;
    // Waits for the mission data as well as the panel, since the choice below is made from it.
    ASSERT_TRUE(StepUntil([&] {
        menu = main->getMenu<GuildMenuLogic>();
        return menu != nullptr && menu->Mission != nullptr &&
               menu->Mission->GetGameObject()->ActiveInHierarchy() &&
               UserData::Instance().GuildMission() != nullptr;
    }));
    Step(2);
    AssignGuildMission* panel = menu->Mission;
    // Fills the panel's choice, and the next routine sends it. The check between them makes sure
    // that there is something to send.
    panel->OneKeyArrange();
    ASSERT_FALSE(panel->_choice.Chosen().empty());
    panel->StartCoroutine(panel->OnArrangeClicked());
    ASSERT_TRUE(StepUntil([&] { return panel->_self.has_value(); }));
    // The total with the client's share alone. A different text later shows that the peer's share
    // has reached the panel.
    const std::string own = panel->_totalProgress->Text();

    Data::CharacterDataProto bobRecord = Stored(bobId);
    // The peer needs at least one supporter to send. If its record has none, one is written
    // straight into the server's store, and the request below then uses the first one, whichever
    // it is.
    if (bobRecord.supporters_size() == 0) {
        auto* s = bobRecord.add_supporters();
        s->set_id(1001);
        s->set_level(1);
        server.State().SetCharacterData(bobId, bobRecord.SerializeAsString());
    }
    const auto arranged = bob->Post<Message::GuildMissionMsg>(
        "/UlmarchGame/GuildMission/ArrangeSupporter",
        {{"supporters", std::to_string(bobRecord.supporters(0).id())}});
    ASSERT_TRUE(arranged.success()) << arranged.message();
    ASSERT_TRUE(StepUntil([&] {
        const auto mission = UserData::Instance().GuildMission();
        return mission && mission->members_size() == 2 && panel->_totalProgress->Text() != own;
    }));
    Snapshot("guild-mission-panel.png");

    // The boss: both in the fight, the client's report reaches the peer by push 23.
    bool started = false;
    // The boss has to be opened and then fetched: the manager enters the battle with the raid held
    // in the guild, which is empty until the fetch has been applied.
    Guild::StartRaid(*rest, oak, 0, [&](bool ok) { started = ok; });
    ASSERT_TRUE(StepUntil([&] { return started; }));
    bool fetched = false;
    Guild::GetGuildRaid(*rest, oak, [&](const Message::CommonMsgWithParam&) { fetched = true; });
    ASSERT_TRUE(StepUntil([&] { return fetched && guild->Raid()->Value() != nullptr; }));
    GuildRaidManager::Install();
    auto* raid = GameObject::Create("GuildRaidManager")->AddComponent<GuildRaidManager>();
    bool joined = false;
    // Set before EnterBattle, so the answer to the join cannot be missed.
    raid->OnJoinSuccess = [&](const Message::GuildRaidMsg&) { joined = true; };
    raid->EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return joined; }));
    // Enters the peer as a fighter straight in the server's table, which spares the test a second
    // client in battle. The insert is ignored if the row is already there.
    server.State().Execute("INSERT OR IGNORE INTO guild_raid_fighters VALUES (?, ?)",
                           {std::int64_t{oak}, std::int64_t{bobId}});
    // Earlier steps may already have sent this push, so the test waits for the count to grow
    // instead of for the first one.
    const std::size_t raidPushes = peer->Bodies(23).size();
    Data::GuildFightRecordProto damage;
    damage.set_totaldamage(50);
    raid->Report(damage, {}, {});
    ASSERT_TRUE(StepUntil([&] { return peer->Bodies(23).size() > raidPushes; }));
    const auto hit = Data::SchemaCodec::ParseBinary<Message::GuildRaidMsg>(peer->Bodies(23).back());
    // The push names the player who reported, here the client, together with the damage of 50.
    EXPECT_EQ(hit.quiteduser(), characterId);
    EXPECT_FLOAT_EQ(hit.damage(), 50.0f);

    // The kick: push 32 to the peer, its membership over on the server.
    bool kicked = false;
    Guild::KickoutGuild(*rest, oak, {bobId},
                        [&](const Message::CommonMsg& r) { kicked = r.success(); });
    ASSERT_TRUE(StepUntil([&] { return kicked && !peer->Bodies(32).empty(); }));
    const auto kick =
        Data::SchemaCodec::ParseBinary<Message::CommonMsgWithParamList>(peer->Bodies(32).back());
    EXPECT_EQ(std::vector<std::string>(kick.param().begin(), kick.param().end()),
              std::vector<std::string>{std::to_string(bobId)});
    // A guild id of 0 in the stored record means that the player is in no guild.
    EXPECT_EQ(Stored(bobId).guilddata().id(), 0u);
    ASSERT_TRUE(StepUntil([&] { return !guild->Members()->Contains(bobId); }));
}

// ---- the management pages ----

class GuildManagePagesTest : public GuildRootTest {
protected:
    // The management tab's container with the member list (10) or the applicants (11) shown.
    GuildMenuLayer* OpenManaged(GuildMenuLogic* menu, const char* button) {
        // The tab is the same for leader and member but the page behind it is not, so the page is
        // taken from the current index and not from the tab's. Both have buttons under the same
        // path.
        menu->BtnTabs_HaveGuild[3]->SetValue(true);
        Step(2);
        GuildMenuLayer* tab = menu->Layers_HaveGuild[menu->CurrentHaveGuildIndex()];
        Press(tab->GetGameObject()->Find(std::string("anchor/Grid/") + button));
        Step(3);
        // The two buttons open different children of one container; any name other than
        // btnMemberManage is taken as the applicants page.
        const char* child =
            std::string(button) == "btnMemberManage" ? "manageLayer" : "applyForLayer";
        return menu->HaveGuild_Manage->Find(child)->GetComponent<GuildMenuLayer>();
    }
    // Finds a row by member id, which is also its object name. Null means that the member is not
    // listed.
    static GuildMenuItem* Row(GuildMenuLayer* page, std::uint32_t id) {
        GameObject* row = page->Grid->Find(std::to_string(id));
        return row != nullptr ? row->GetComponent<GuildMenuItem>() : nullptr;
    }
    // A click on the tick box turns the selection over, so a second Tick for the same member takes
    // it out again.
    static void Tick(GuildMenuLayer* page, std::uint32_t id) {
        GuildMenuItem* cell = Row(page, id);
        ASSERT_NE(cell, nullptr) << id;
        Press(cell->GetGameObject()->Find(GuildMenuItem::BTNSELECT));
    }
    static std::string Tr(std::int32_t id) {
        return UI::TranslationManager::GetTransResultById(id);
    }
};

TEST_F(GuildManagePagesTest, TheLeadersMemberListGreysTheViceAndTransferButtonsBySelection) {
    const auto guild = HoldGuild(true);
    guild->LocalMemberMsgCache()[kOther]->set_active(30);
    guild->LocalMemberMsgCache()[kOther + 1]->set_active(30);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    // The fourth member is added after the menu has opened, because OpenGuild waits for exactly
    // three rows.
    auto extra = std::make_shared<Message::GuildMemberMsg>();
    extra->set_id(kOther + 2);
    extra->set_active(90);
    guild->LocalMemberMsgCache()[kOther + 2] = extra;
    guild->Members()->Add(kOther + 2);
    GuildMenuLayer* list = OpenManaged(menu, "btnMemberManage");
    GameObject* page = list->GetGameObject();
    // The leader is left out; equal activity by id.
    EXPECT_EQ(MemberRows(list), (std::vector<std::uint32_t>{kOther + 2, kOther, kOther + 1}));
    EXPECT_TRUE(Shown(page->Find("btnKickout")));
    EXPECT_TRUE(Shown(page->Find("btnZr")));
    EXPECT_FALSE(Clickable(page->Find("btnRm")));
    // With nothing selected neither button has a member to act on, so both start greyed.
    EXPECT_FALSE(Clickable(page->Find("btnZr")));

    guild->ViceOwner()->Add(kOther);
    guild->ViceOwner()->Add(kOther + 1);
    Tick(list, kOther + 2);  // a third vice leader is not possible
    EXPECT_FALSE(Clickable(page->Find("btnRm")));
    // Handing over the leadership needs just one selected member and does not depend on the vice
    // places, so it stays possible while the vice button is greyed.
    EXPECT_TRUE(Clickable(page->Find("btnZr")));
    Tick(list, kOther + 2);
    Tick(list, kOther);  // a vice leader: removable
    EXPECT_TRUE(Clickable(page->Find("btnRm")));
    EXPECT_EQ(Text(page, "btnRm/Label"), Tr(GuildMenuRules::kRemoveViceText));
    // Two vice leaders are ticked, yet the caption goes back to appointing: with more than one
    // selected the button no longer looks at their rank.
    Tick(list, kOther + 1);  // two selected
    EXPECT_FALSE(Clickable(page->Find("btnRm")));
    EXPECT_FALSE(Clickable(page->Find("btnZr")));
    EXPECT_EQ(Text(page, "btnRm/Label"), Tr(GuildMenuRules::kAppointViceText));
    // Called directly, past the greyed button, to show that the handler checks the selection
    // itself.
    list->OnBtnTransferClicked();
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kNotOneSelectedText));
}

TEST_F(GuildManagePagesTest, AMemberSeesEveryoneButTheLeaderAndAloneOnlyTheTip) {
    const auto guild = HoldGuild(false);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    GuildMenuLayer* list = OpenManaged(menu, "btnMemberManage");
    GameObject* page = list->GetGameObject();
    // The leader is missing from the list and the player is in it; both rows have activity 0, so
    // the id decides.
    EXPECT_EQ(MemberRows(list), (std::vector<std::uint32_t>{characterId, kOther + 1}));
    EXPECT_FALSE(Shown(page->Find("btnZr")));
    EXPECT_FALSE(Shown(page->Find("btnRm")));
    EXPECT_TRUE(Shown(page->Find("btnKickout")));
    // A member sees the kick button too; pressed with nothing ticked it answers with a text.
    list->OnBtnKickoutClicked();
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kNoSelectionText));

    // Alone in the guild: the tip, no rows, no kick button.
    guild->Members()->Remove(kOther);
    guild->Members()->Remove(kOther + 1);
    // No reply from the server raises the page's flag in this test, so it is raised by hand.
    GuildMenuLayer::SetRefresh(GuildMenuLayer::KickoutLayer, true);
    ASSERT_TRUE(StepUntil([&] { return MemberRows(list).empty(); }));
    Step(2);
    EXPECT_TRUE(Shown(page->Find("tip")));
    EXPECT_FALSE(Shown(page->Find("title")));
    EXPECT_FALSE(Shown(page->Find("btnKickout")));
}

TEST_F(GuildManagePagesTest, TheClaimWaitsThreeDaysAfterTheLeadersLastLogin) {
    const auto guild = HoldGuild(false);
    auto& leader = *guild->LocalMemberMsgCache()[kOther];
    // Moves the leader's last login in the record already cached. The claim reads the record at
    // each press, so no reload is needed between the two attempts.
    const auto loggedIn = [&](double hoursAgo) {
        leader.mutable_lastlogintime()->set_seconds(Flint::ClientTime::Now().ToUnixTimeSeconds() -
                                                    static_cast<std::int64_t>(hoursAgo * 3600));
    };
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    menu->BtnTabs_HaveGuild[3]->SetValue(true);
    Step(3);
    GameObject* page = menu->Layers_HaveGuild[4]->GetGameObject();
    EXPECT_EQ(Text(page, "anchor/Grid/btnTempOwner/txt"), Tr(GuildMenuRules::kTempManageText));
    EXPECT_TRUE(Shown(page->Find("tip3")));
    EXPECT_FALSE(Shown(page->Find("anchor/Grid/btnApplyFor")));
    const std::string temp = "/UlmarchGame/Guild/TempOwner";
    // Three days are 72 hours, so 71 is just short of them and 73 just past. Apart from the leader
    // the guild has two members, too few for the activity rule to count.
    loggedIn(71);
    Press(page->Find("anchor/Grid/btnTempOwner"));
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kTempOwnerRefusedText));
    EXPECT_EQ(server.CountRequests(temp), 0u);
    loggedIn(73);
    Press(page->Find("anchor/Grid/btnTempOwner"));
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests(temp) == 1; }));
    // The request tells the two claims apart by its type, 3 for the temporary ownership and 10 for
    // the leadership; the tips on the page carry the same numbers.
    EXPECT_NE(LastBody(server, temp).find("type=3"), std::string::npos);

    // A temporary owner: the claim of the leadership, and the applicants for the temporary owner.
    guild->TempOwner()->SetValue(characterId);
    EXPECT_EQ(Text(page, "anchor/Grid/btnTempOwner/txt"), Tr(GuildMenuRules::kClaimText));
    EXPECT_TRUE(Shown(page->Find("tip10")));
    EXPECT_TRUE(Shown(page->Find("anchor/Grid/btnApplyFor")));
    Press(page->Find("anchor/Grid/btnTempOwner"));
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests(temp) == 2; }));
    EXPECT_NE(LastBody(server, temp).find("type=10"), std::string::npos);

    // Without the leader's record nothing can be judged.
    guild->LocalMemberMsgCache().erase(kOther);
    Press(page->Find("anchor/Grid/btnTempOwner"));
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kTempOwnerRefusedText));
    // Leaves time for a request to arrive, so that the unchanged count proves the refusal sent
    // nothing.
    Step(2);
    EXPECT_EQ(server.CountRequests(temp), 2u);
}

TEST_F(GuildManagePagesTest, TheInputBoxLimitsTheNameAndTheSameEmblemSendsNothing) {
    const auto guild = HoldGuild(true);
    guild->Avatar()->SetValue("Guild_3");
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    menu->BtnTabs_HaveGuild[3]->SetValue(true);
    Step(3);
    GuildMenuLayer* manage = menu->Layers_HaveGuild[3];
    GameObject* page = manage->GetGameObject();
    Press(page->Find("anchor/Grid/btnChangeName"));
    // One input box serves both the name and the notice. What differs is the button shown, the
    // title and the length limit, so opening it has to set these again each time.
    GameObject* box = page->Find("commonMenu");
    ASSERT_TRUE(Shown(box));
    EXPECT_FALSE(Shown(box->Find("btnOK")));
    EXPECT_TRUE(Shown(box->Find("btnChange")));
    // Changing the name has a price, so its button carries the amount; the notice uses the plain
    // OK button.
    EXPECT_EQ(Text(box, "btnChange/txt"), "1000");
    EXPECT_EQ(Text(box, "title"), Tr(10481));
    auto* input = box->Find("chatBg/input")->GetComponent<platform::ui::UiInputField>();
    // Eight characters go in and seven stay: the limit for the name is applied while typing and
    // not when the text is sent.
    input->SetValue("12345678");
    EXPECT_EQ(input->Value(), "1234567");
    Press(box->Find("btnClose"));
    EXPECT_FALSE(Shown(box));
    // Closing empties the field, so a name left unfinished does not turn up as the start of a
    // notice.
    EXPECT_EQ(input->Value(), "");

    Press(page->Find("anchor/Grid/btnChangeNotice"));
    EXPECT_TRUE(Shown(box->Find("btnOK")));
    EXPECT_FALSE(Shown(box->Find("btnChange")));
    // The notice has a limit of its own: 60 characters are cut to 50.
    input->SetValue(std::string(60, 'a'));
    EXPECT_EQ(input->Value().size(), 50u);

    // The emblem already shown: answered at once, nothing sent.
    bool answered = false;
    manage->OnAvatarClicked("Guild_3",
                            [&](const Message::CommonMsg& r) { answered = r.success(); });
    EXPECT_TRUE(answered);
    Step(2);
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/ModifyInfo"), 0u);

    // Dissolving is the leader's.
    guild->Owner()->SetValue(kOther);
    // Ownership has just changed under the open page, and the handler reads it when called, so the
    // former leader is refused.
    manage->OnBtnDissolveClicked();
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kNotLeaderText));
}

TEST_F(GuildManagePagesTest, AcceptIsRefusedWhileTheGuildIsFull) {
    const auto guild = HoldGuild(true);
    // Three members in three places make the guild full.
    guild->Content()->SetValue(3);
    for (std::uint32_t id : {kOther + 10, kOther + 11}) {
        auto applicant = std::make_shared<Message::GuildMemberMsg>();
        applicant->set_id(id);
        applicant->set_name("[b]a" + std::to_string(id));
        Data::GameManager::GuildApplicants().Add(applicant);
    }
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    GuildMenuLayer* apply = OpenManaged(menu, "btnApplyFor");
    ASSERT_TRUE(StepUntil([&] { return Shown(apply->GetGameObject()->Find("title")); }));
    GuildMenuItem* cell = nullptr;
    // Searched by the id in the record, since the row objects of this list are not addressed by
    // name.
    for (const auto& row : apply->Grid->GetComponent<UI::UIWrapContentExtension>()->Children())
        if (auto* c = row->GetGameObject()->GetComponent<GuildMenuItem>();
            c && c->GuildMemberMsgData && c->GuildMemberMsgData->id() == kOther + 10)
            cell = c;
    ASSERT_NE(cell, nullptr);
    // The name is player text with markup in it, so it must appear escaped; 9001 + 10 gives the
    // 9011 at its end.
    EXPECT_EQ(Text(cell->GetGameObject(), "name"), UI::NewUIText::EscapeMarkup("[b]a9011"));
    server.ClearRequests();
    Press(cell->GetGameObject()->Find(GuildMenuItem::BTNAGREE));
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kGuildFullText));
    Step(2);
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/Accept"), 0u);
    // With places free again the same row sends its request, so the refusal left nothing blocked.
    guild->Content()->SetValue(20);
    Press(cell->GetGameObject()->Find(GuildMenuItem::BTNAGREE));
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("/UlmarchGame/Guild/Accept") == 1; }));
}

TEST_F(GuildManagePagesTest, AnApplicantArrivingWhileThePageIsOpenReplacesTheTip) {
    HoldGuild(true);
    auto self = std::make_shared<Message::GuildMemberMsg>();
    self->set_id(characterId);  // the viewer alone is no applicant to show
    Data::GameManager::GuildApplicants().Add(self);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    GuildMenuLayer* apply = OpenManaged(menu, "btnApplyFor");
    GameObject* page = apply->GetGameObject();
    ASSERT_TRUE(StepUntil([&] { return Shown(page->Find("tip")); }));
    EXPECT_FALSE(Shown(page->Find("title")));
    auto applicant = std::make_shared<Message::GuildMemberMsg>();
    applicant->set_id(kOther + 20);
    // The page follows the list of applicants itself: tip and title have changed places when Add
    // returns, without a step or a refresh flag.
    Data::GameManager::GuildApplicants().Add(applicant);
    EXPECT_FALSE(Shown(page->Find("tip")));
    EXPECT_TRUE(Shown(page->Find("title")));
}

TEST_F(GuildManagePagesTest, PromotionCountsTheContributionsAndCorrectsTheAmount) {
    const auto guild = HoldGuild(true);
    UserData::Instance().Diamond()->SetValue(1000);
    GuildMenuLogic* menu = OpenGuild();
    ASSERT_NE(menu, nullptr);
    Press(menu->BtnGuildPromote);
    Step(2);
    ASSERT_TRUE(Shown(menu->PromoteLayer));
    auto* promote = menu->PromoteLayer->GetComponent<GuildMenuPromote>();
    GameObject* page = menu->PromoteLayer;
    EXPECT_EQ(Text(page, "total"), "0");
    // Nothing has been given yet, so what remains is the full target of 500.
    EXPECT_EQ(promote->_remainning.Value(), 500);
    EXPECT_TRUE(Clickable(promote->_btnRaise));
    EXPECT_FALSE(Clickable(promote->_btnPromote));

    promote->_input->SetValue("700");
    // 700 is cut to the 500 still missing, as the 1000 diamonds held would cover more.
    EXPECT_EQ(promote->_input->Value(), "500");
    promote->_input->SetValue("ab");
    // Text that is no number is left standing, but the button greys so that it cannot be sent.
    EXPECT_FALSE(Clickable(promote->_btnRaise));

    // A member's contribution arrives (push 193); an unknown contributor shows its id.
    guild->Promote(false, {{kOther, 300}});
    guild->Promote(false, {{77777, 250}});
    EXPECT_EQ(Text(page, "total"), "550");
    // 500 - 300 - 250 = -50. The remainder may fall below zero; from there on the promotion is
    // open and further contributions are closed.
    EXPECT_EQ(promote->_remainning.Value(), -50);
    EXPECT_TRUE(Clickable(promote->_btnPromote));
    EXPECT_FALSE(Clickable(promote->_btnRaise));
    GameObject* rows = promote->_grid->GetGameObject();
    ASSERT_EQ(rows->GetTransform()->ChildCount(), 2);
    // The larger contribution, 300, stands above the 250.
    EXPECT_EQ(rows->GetTransform()->GetChild(0)->GetGameObject()->Name(), std::to_string(kOther));
    EXPECT_EQ(Text(rows, "77777"), UI::TranslationManager::FormatById(
                                       GuildMenuRules::kContributionRowText, "77777", 250));
    // Past the target: the amount settles at "0".
    promote->_input->SetValue("20");
    EXPECT_EQ(promote->_input->Value(), "0");

    guild->Promote(true, {});
    EXPECT_FALSE(Clickable(promote->_btnPromote));
    EXPECT_FALSE(Clickable(promote->_btnRaise));
    EXPECT_EQ(rows->GetTransform()->ChildCount(), 2);  // rows stay
    // Both handlers are called directly past their greyed buttons, and each has to notice the
    // finished promotion itself.
    promote->Raise();
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kPromotedText));
    promote->Promote();
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kPromotedText));
    Press(page->Find("btnBack"));
    EXPECT_FALSE(Shown(menu->PromoteLayer));
}

// Three members on the local server: the client leads, accepts Bob from the applicants page, makes
// him vice, kicks Carl; both contribute, the client promotes; then the client joins the guild boss,
// Bob's reported damage lowers it, and the client's report brings attempts and coins.
TEST_F(GuildManagePagesTest, ALeaderRunsTheGuildFromItsPagesAndFightsItsBoss) {
    JoinPeer();
    JoinCarl();
    SignIn(1000);
    bool created = false;
    Guild::CreatGuild(*rest, "Oak", "Guild_1",
                      [&](const Message::CommonMsgWithParam& r) { created = r.success(); });
    ASSERT_TRUE(StepUntil([&] { return created; }));
    const auto guild = GuildReplies::Current();
    const std::uint32_t oak = guild->ID()->Value();
    ASSERT_TRUE(carl->Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Join",
                                                        {{"guildId", std::to_string(oak)}})
                    .success());
    ASSERT_TRUE(bob->Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Join",
                                                       {{"guildId", std::to_string(oak)}})
                    .success());
    GuildMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->GuildLayers[1]); }));

    // The applicants page: accept both.
    GuildMenuLayer* apply = OpenManaged(menu, "btnApplyFor");
    // Looks the row up anew on each use, because the list is laid out again after an acceptance
    // and a row kept from before might show someone else. Inactive rows are passed over.
    const auto applicantRow = [&](const std::string& name) -> GuildMenuItem* {
        for (const auto& row : apply->Grid->GetComponent<UI::UIWrapContentExtension>()->Children())
            if (auto* c = row->GetGameObject()->GetComponent<GuildMenuItem>();
                c && row->GetGameObject()->ActiveSelf() && c->GuildMemberMsgData &&
                c->GuildMemberMsgData->name() == name)
                return c;
        return nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return applicantRow("Bob") && applicantRow("Carl"); }));
    Step(2);  // the rows' buttons are wired when the rows start
    // Read while Carl is still an applicant; after the acceptance this row is gone.
    const std::uint32_t carlMember = applicantRow("Carl")->GuildMemberMsgData->id();
    Press(applicantRow("Bob")->GetGameObject()->Find(GuildMenuItem::BTNAGREE));
    ASSERT_TRUE(StepUntil([&] { return guild->Members()->Contains(bobId); }));
    // Carl's row has to be back in the list, and two steps later its buttons are wired, before it
    // can be pressed.
    ASSERT_TRUE(StepUntil([&] { return applicantRow("Carl") != nullptr; }));
    Step(2);
    Press(applicantRow("Carl")->GetGameObject()->Find(GuildMenuItem::BTNAGREE));
    // The reply moves the records into the member cache (the guild's record push may come first).
    ASSERT_TRUE(StepUntil([&] {
        return guild->LocalMemberMsgCache().contains(bobId) &&
               guild->LocalMemberMsgCache().contains(carlMember);
    }));
    // Leaves the management container, so that the next page is opened from the tabs again.
    Press(menu->GetGameObject()->Find("Buttons/btnBack"));

    // The member list: Bob made vice (push 191 relabels), Carl kicked (his row and tick go).
    GuildMenuLayer* list = OpenManaged(menu, "btnMemberManage");
    ASSERT_TRUE(StepUntil([&] { return MemberRows(list).size() == 2; }));
    GameObject* page = list->GetGameObject();
    Tick(list, bobId);
    EXPECT_EQ(Text(page, "btnRm/Label"), Tr(GuildMenuRules::kAppointViceText));
    Press(page->Find("btnRm"));
    Step(2);
    ConfirmDialog();
    ASSERT_TRUE(StepUntil([&] { return guild->ViceOwner()->Contains(bobId); }));
    // Bob is still ticked, so the caption has to change with the vice leader list and not with the
    // next click.
    EXPECT_EQ(Text(page, "btnRm/Label"), Tr(GuildMenuRules::kRemoveViceText));
    // Bob is unticked first; otherwise the kick would take him along with Carl.
    Tick(list, bobId);
    Tick(list, carlMember);
    Press(page->Find("btnKickout"));
    Step(2);
    ConfirmDialog();
    ASSERT_TRUE(StepUntil([&] { return MemberRows(list) == std::vector<std::uint32_t>{bobId}; }));
    EXPECT_FALSE(guild->Members()->Contains(carlMember));
    // The kicked member has to leave the selection as well as the list, which the refused second
    // press below confirms.
    EXPECT_EQ(list->KickoutList().Count(), 0);
    Press(page->Find("btnKickout"));
    EXPECT_EQ(BarText(), Tr(GuildMenuRules::kNoSelectionText));
    Press(menu->GetGameObject()->Find("Buttons/btnBack"));

    // 300 from the client on the promotion page, 250 from Bob (push 193), then the promotion.
    auto bobRecord = Stored(bobId);
    // 400 diamonds cover Bob's contribution of 250. They are written straight into the server's
    // record, since he has no client here to earn them.
    bobRecord.set_diamond(400);
    server.State().SetCharacterData(bobId, bobRecord.SerializeAsString());
    Press(menu->BtnGuildPromote);
    Step(2);
    auto* promote = menu->PromoteLayer->GetComponent<GuildMenuPromote>();
    promote->_input->SetValue("300");
    Press(promote->_btnRaise);
    ASSERT_TRUE(StepUntil([&] { return guild->Contribution()->ContainsKey(characterId); }));
    // 1000 less the founding's 100 and the 300 contributed: the server's balance.
    ASSERT_TRUE(StepUntil([] { return UserData::Instance().Diamond()->Value() == 600; }));
    ASSERT_TRUE(
        bob->Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Contribute", {{"cntr", "250"}})
            .success());
    // 300 + 250 = 550 passes the target, so the promotion opens for the leader.
    ASSERT_TRUE(StepUntil([&] { return Text(menu->PromoteLayer, "total") == "550"; }));
    EXPECT_TRUE(Clickable(promote->_btnPromote));
    Press(promote->_btnPromote);
    ASSERT_TRUE(StepUntil([&] { return guild->IsPromoted()->Value(); }));
    // The promotion raises the number of places from a new guild's 20 to 30.
    EXPECT_EQ(guild->Content()->Value(), 30u);
    // The page closes by itself after a successful promotion, without the back button.
    EXPECT_TRUE(StepUntil([&] { return !Shown(menu->PromoteLayer); }));
    EXPECT_TRUE(Clickable(menu->BtnGuildBoss));

    // The boss: opened, joined over command 22, lowered by Bob's report (push 23), reported.
    bool started = false;
    Guild::StartRaid(*rest, oak, 0, [&](bool ok) { started = ok; });
    ASSERT_TRUE(StepUntil([&] { return started; }));
    bool fetched = false;
    Guild::GetGuildRaid(*rest, oak, [&](const Message::CommonMsgWithParam&) { fetched = true; });
    ASSERT_TRUE(StepUntil([&] { return fetched && guild->Raid()->Value() != nullptr; }));
    GuildRaidManager::Install();
    auto* raid = GameObject::Create("GuildRaidManager")->AddComponent<GuildRaidManager>();
    bool joined = false;
    raid->OnJoinSuccess = [&](const Message::GuildRaidMsg&) { joined = true; };
    raid->EnterBattle();
    ASSERT_TRUE(StepUntil([&] { return joined; }));
    // Taken before Bob's report, because the check below compares with it and does not depend on
    // how much health this boss starts with.
    const float hp = raid->CurrentBossHp();
    EXPECT_GT(hp, 0.0f);
    server.State().Execute("INSERT OR IGNORE INTO guild_raid_fighters VALUES (?, ?)",
                           {std::int64_t{oak}, std::int64_t{bobId}});
    Data::GuildFightRecordProto bobDamage;
    // Bob reports 100, so the client's boss must stand exactly 100 lower once the push has come
    // in.
    bobDamage.set_totaldamage(100);
    ASSERT_TRUE(bob->Post<Message::CommonMsgWithParam>(
                       "/UlmarchGame/Guild/Report",
                       {{"bossid", std::to_string(raid->JoinedGuildData()->bossid())},
                        {"damage", Data::SchemaCodec::ToJson(bobDamage)},
                        {"battleRecord", ""},
                        {"battleRecordVs", ""}})
                    .success());
    ASSERT_TRUE(StepUntil([&] { return raid->CurrentBossHp() < hp; }));
    EXPECT_FLOAT_EQ(raid->CurrentBossHp(), hp - 100);
    // Counted just before the report, so that the reward of 180 coins is measured alone and not
    // mixed with coins held earlier.
    const auto coins = UserData::Instance().GetItemCount(Config::ConfigsExtensions::GuildCoin_ID);
    Data::GuildFightRecordProto damage;
    damage.set_totaldamage(50);
    raid->Report(damage, {}, {});
    ASSERT_TRUE(StepUntil([&] {
        return UserData::Instance().GetItemCount(Config::ConfigsExtensions::GuildCoin_ID) ==
               coins + 180;
    }));
    // Compared with the server's record and not with a fixed number: what matters is that the
    // client took over the attempts the server counted.
    EXPECT_EQ(UserData::Instance().GuildBossFightChance()->Value(),
              Stored(characterId).guildbossfightchance());
    // Reporting damage does not end the client's part in the raid; the joined data is still held.
    EXPECT_NE(raid->JoinedGuildData(), nullptr);
}

}  // namespace
}  // namespace Orvex::Guild::test
