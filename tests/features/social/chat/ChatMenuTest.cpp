// The chat menu as the client opens it ("ChatMenu2" in the global group): the stored public switch,
// conversations opened through the player card's host, the extension and slide animations, and two
// players meeting in it on the local server (public line on view and strip, a private line with an
// emoji both ways, the red point while hidden, the switch taking public lines off the strip).
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Messages/ChatMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/TeamWorkTable.h"
#include "features/social/chat/ChatCenter.h"
#include "app/chat/ChatClient.h"
#include "app/chat/ChatData.h"
#include "features/social/chat/ChatInputer.h"
#include "features/social/chat/ChatMenuLayout.h"
#include "features/social/chat/ChatMenuLogic.h"
#include "features/social/chat/ChatMenuTab.h"
#include "features/social/chat/MultiChannelMsgView.h"
#include "features/social/chat/SimpleChatMsgView.h"
#include "features/modes/raid/screens/RaidInviteLabel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "platform/storage/Storage.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/TweenHeight.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "state/local/PlayerPrefsManager.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerSession.h"
#include "support/MenuRoot.h"
#include "support/TableRows.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/PopupMenus.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/UITab.h"

namespace {

using Orvex::Chat::ChatCenter;
using Orvex::Chat::ChatClient;
using Orvex::Chat::ChatMenuLogic;
using Orvex::Data::ChatChannel;
using platform::GameObject;
using MenuSession = Orvex::TestSupport::LocalServerSession;
namespace Msg = Orvex::Message;

// Builds the scene the menu needs on top of the local server: a main and a global menu group under
// one root, the stored preferences and a private data folder. Each test creates its own ChatClient
// before calling Open. Some push messages straight into that client's subjects, and the last one
// goes through the server.
class ChatMenuTest : public Orvex::TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        folder =
            std::filesystem::temp_directory_path() / ("chat_menu_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Set before the chat data is touched, so the log and other stored data land in this
        // test's folder.
        platform::Paths::SetPersistentDataPath(folder);
        Orvex::Chat::ChatData::Clear();
        const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        // Optional: without this font file the current font stays in use. Text heights therefore
        // differ between machines, and the tests compare them with bounds instead of fixed values.
        if (std::filesystem::exists(cjk))
            Orvex::UI::PopupMenus::SetFont(platform::ui::DynamicFont::LoadFile(cjk, "MicroHei"));
        // The layout and the invitation parts are installed before any Open, which asks for the
        // menu by name only.
        Orvex::Chat::ChatMenuLayout::Register();
        Orvex::Raid::InstallChatInvites();
        main = Orvex::TestSupport::MakeMainMenuRoot();
        // The global group is placed beside the main group, under the same parent object.
        GameObject* root = main->GetGameObject()->GetTransform()->Parent()->GetGameObject();
        GameObject* groupRoot = GameObject::Create("GlobalMenuGroupRoot", root);
        global = GameObject::Create("GlobalMenuGroup", root)
                     ->AddComponent<Orvex::UI::GlobalMenuUIGroupManager>();
        global->GroupRoot = groupRoot->GetTransform();
        // Created before the menu, so that a test can store a switch first and have the menu read
        // it on opening.
        prefs = GameObject::Create("Prefs")->AddComponent<Orvex::Data::PlayerPrefsManager>();
    }
    void TearDown() override {
        ChatCenter::TargetFriendId = 0;
        Orvex::Data::UserData::Instance().Clear();
        Orvex::Chat::ChatData::Clear();
        // The base class ends its session before the storage is closed and the folder removed.
        LocalServerTest::TearDown();
        platform::Storage::CloseAll();
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
        // The font is shared by all menus, so the fixed one goes back for later tests.
        Orvex::UI::PopupMenus::SetFont(platform::ui::DynamicFont::Fixed());
    }

    // The menu arrives through a callback and finishes its setup over several frames, so the
    // engine is stepped until Initialized is set. On a timeout the failure is recorded and the
    // result may be null, which is why callers assert on it.
    ChatMenuLogic* Open() {
        ChatMenuLogic* opened = nullptr;
        global->popMenu<ChatMenuLogic>(ChatMenuLogic::MenuName,
                                       [&](ChatMenuLogic* m) { opened = m; });
        EXPECT_TRUE(StepUntil([&] { return opened != nullptr && opened->Initialized; }));
        return opened;
    }
    // Advances in steps of 0.05 seconds. The small margin keeps rounding in the sum from adding a
    // step: 0.45 seconds makes nine steps, 0.15 makes three.
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            platform::Engine::Instance().Step(0.05f);
    }
    // Paths follow the object names of the menu's layout, so renaming an object there breaks the
    // lookups in these tests.
    static GameObject* Part(ChatMenuLogic* menu, const std::string& path) {
        return menu->GetGameObject()->Find(path);
    }
    // Gives the line the strip currently shows, or an empty string while its current label is
    // inactive. The search includes inactive objects, so the strip is also found while it is
    // hidden behind the open menu.
    static std::string StripText(ChatMenuLogic* menu) {
        auto* strip = menu->SimpleChat()[1]
                          ->GetGameObject()
                          ->GetComponentInChildren<Orvex::Chat::SimpleChatMsgView>(true);
        platform::ui::UiLabel* current = strip->CurrentLabel();
        return current->GetGameObject()->ActiveSelf() ? current->Text() : std::string();
    }
    // Indexes as used below: 0 is the public view, 2 the invitations, 3 the private view.
    static Orvex::Chat::ChatPanelMsgView* View(ChatMenuLogic* menu, std::size_t tab) {
        return menu->Tabs[tab]->_targetView.Get();
    }
    // Has no target, so a test that needs an addressed line must set one itself.
    static Msg::ChatMsg Line(std::uint32_t from, const std::string& text) {
        Msg::ChatMsg line;
        line.set_id(from);
        line.set_name("Bo");
        line.set_message(text);
        return line;
    }

    // Every widget of every shown cell lies in its message's slot of the list and across the
    // view's clip width, where the view places cells by their top corner at the edge.
    static void ExpectCellsInTheirSlots(Orvex::Chat::ChatPanelMsgView* view) {
        // A failed ASSERT only leaves this helper; the calling test goes on.
        platform::ui::UiPanel* panel = view->targetPanel.Get();
        ASSERT_NE(panel, nullptr);
        // The clip region holds its centre in x and its full width in z. Half a unit of slack is
        // added on both sides: centre 0 and width 600 would allow -300.5 to 300.5.
        const platform::Vector4 clip = panel->FinalClipRegion();
        const float left = clip.x - clip.z * 0.5f - 0.5f, right = clip.x + clip.z * 0.5f + 0.5f;
        // Without this, a view that shows nothing would pass, since the loop would have nothing to
        // check.
        ASSERT_FALSE(view->Shown().empty());
        for (const auto& [k, cell] : view->Shown()) {
            ASSERT_TRUE(cell);
            // The key of a message is its distance from the top of the list, not its index, and y
            // falls downwards. With key 100 and height 90, the cell may reach from -99.5 down to
            // -190.5.
            const float top = -static_cast<float>(k) + 0.5f;
            const float bottom = top - static_cast<float>(view->List().at(k)->FinalHeight) - 1.0f;
            for (auto* w :
                 cell->GetGameObject()->GetComponentsInChildren<platform::ui::UiWidget>()) {
                // Corners come in world space and are moved into the panel's space, where both the
                // clip region and the slots are measured.
                for (const platform::Vector3& corner : w->WorldCorners()) {
                    const platform::Vector3 at =
                        panel->GetTransform()->InverseTransformPoint(corner);
                    const std::string part =
                        w->GetGameObject()->Name() + " of cell " + std::to_string(k);
                    EXPECT_TRUE(at.x >= left && at.x <= right) << part << " x " << at.x;
                    EXPECT_TRUE(at.y <= top && at.y >= bottom) << part << " y " << at.y;
                }
            }
        }
    }
    static bool SendEnabled(ChatMenuLogic* menu) {
        return Part(menu, "Panel/offsetLayer/ChatInput/btnSend")
            ->GetComponent<platform::ui::UiButton>()
            ->IsEnabled();
    }

    std::filesystem::path folder;
    Orvex::UI::MainMenuUIGroupManager* main = nullptr;
    Orvex::UI::GlobalMenuUIGroupManager* global = nullptr;
    Orvex::Data::PlayerPrefsManager* prefs = nullptr;
};

TEST_F(ChatMenuTest, AStoredPublicSwitchKeepsPublicLinesOffTheStripFromTheFirst) {
    auto* client = GameObject::Create("Chat")->AddComponent<ChatClient>();
    // Stored before the menu opens, because the point is that the switch already holds for the
    // first line. A value of 1 means the public channel is off.
    prefs->SetInt(ChatMenuLogic::PublicChOffKey, 1);
    ChatMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsPublicChOff.Value());
    EXPECT_TRUE(Part(menu, "Panel/offsetLayer/PublicChOff/chOffGo")->ActiveSelf());
    EXPECT_FALSE(Part(menu, "Panel/offsetLayer/GuildChOff/chOffGo")->ActiveSelf());

    // Pushed directly into the client's subject, so no server takes part.
    client->PublicChannelMsg.OnNext(Line(8, "first"));
    EXPECT_EQ(StripText(menu), "");
    // The switch concerns the strip only; the line is still in the public view.
    EXPECT_FALSE(View(menu, 0)->List().empty());
    client->GuildChannelMsg.OnNext(Line(8, "guild line"));
    EXPECT_EQ(StripText(menu), "guild line");

    // The click has to turn the channel on and store the new value at once, as both are read
    // without stepping the engine.
    menu->PublicChOff->OnClick();
    EXPECT_EQ(prefs->GetInt(ChatMenuLogic::PublicChOffKey), 0);
    EXPECT_FALSE(Part(menu, "Panel/offsetLayer/PublicChOff/chOffGo")->ActiveSelf());
    client->PublicChannelMsg.OnNext(Line(8, "second"));
    EXPECT_EQ(StripText(menu), "");  // sliding in behind the guild line
    // Long enough for the new line to finish sliding in and become the current label.
    Run(0.6f);
    EXPECT_EQ(StripText(menu), "second");
}

TEST_F(ChatMenuTest, TalkToFriendOpensThePrivateTabOrOnlyShowsTheMenu) {
    GameObject::Create("Chat")->AddComponent<ChatClient>();
    // The friend is in the list before the menu opens, so the private tab can find the record for
    // id 30.
    auto friendRecord = std::make_shared<Orvex::Data::FriendData>();
    friendRecord->SetID(30);
    Orvex::Data::UserData::Instance().Friends()->Add(friendRecord);
    ChatMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Tabs.size(), 4u);

    // The card finds the menu as its private chat host.
    auto* host = global->getMenu<Orvex::UI::IPrivateChatHost>();
    // Looked up by interface, the way the player card does it, and it has to be the very menu
    // opened above.
    ASSERT_EQ(host, menu);
    // The private tab is the last one. It is taken out but held here, so the same tab can be put
    // back for the second half.
    auto privateTab = menu->Tabs.back();
    menu->Tabs.pop_back();
    // With no private tab the call may only bring up the menu: no partner is set and the sending
    // channel stays public.
    host->TalkToFriend(30);
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(ChatCenter::TargetFriendId, 0u);
    EXPECT_EQ(menu->Centre()->CurrentChannelToSend, ChatChannel::Public);

    // Back in its old place at the end, the same call now selects it, sets the partner and
    // switches the sending channel.
    menu->Tabs.push_back(privateTab);
    host->TalkToFriend(30);
    EXPECT_TRUE(privateTab->Tab()->Active());
    EXPECT_FALSE(menu->Tabs[0]->Tab()->Active());
    EXPECT_EQ(ChatCenter::TargetFriendId, 30u);
    EXPECT_EQ(menu->Centre()->CurrentChannelToSend, ChatChannel::Private);
    EXPECT_TRUE(Part(menu, "Panel/offsetLayer/PrivatePanel")->ActiveSelf());
    EXPECT_FALSE(Part(menu, "Panel/offsetLayer/PublicPanel")->ActiveSelf());
}

TEST_F(ChatMenuTest, ExtendingAnimatesOnceAndTheArrowFlipsAtTheEnd) {
    GameObject::Create("Chat")->AddComponent<ChatClient>();
    ChatMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    const int origin = menu->OriginHeight();
    // Guards the height checks below, which would mean little for a menu that has not been laid
    // out.
    ASSERT_GT(origin, 0);
    auto* arrow = menu->btnArrow->GetGameObject()->GetComponent<platform::ui::UiSprite>();
    const auto before = arrow->GetFlip();
    auto* tween = menu->ChatMenuBg->GetGameObject()->GetComponent<platform::ui::TweenHeight>();
    menu->SetIsShow(true);
    // The slide takes at most 0.4 seconds, so it is over before the extension starts.
    Run(0.45f);

    menu->btnArrow->OnClick();
    EXPECT_TRUE(menu->IsExtended());
    // Partway through, so the factor is above zero and a restart would be noticed in the next
    // check.
    Run(0.15f);
    const float halfway = tween->TweenFactor();
    EXPECT_GT(halfway, 0.0f);
    menu->SetIsExtended(true);  // the same value: the running animation goes on
    EXPECT_FLOAT_EQ(tween->TweenFactor(), halfway);
    EXPECT_EQ(arrow->GetFlip(), before);
    // Adds up to 0.35 seconds since the click, by which time the animation has to be finished and
    // the arrow turned.
    Run(0.2f);
    EXPECT_EQ(menu->ChatMenuBg->Height(), origin + menu->ViewDiff);
    EXPECT_EQ(arrow->GetFlip(), platform::ui::UiBasicSprite::Flip::Nothing);

    menu->SetIsExtended(false);
    // Partway back the arrow must still be as it was when extended; it turns only once the height
    // is back at its origin.
    Run(0.15f);
    EXPECT_EQ(arrow->GetFlip(), platform::ui::UiBasicSprite::Flip::Nothing);
    Run(0.2f);
    EXPECT_EQ(menu->ChatMenuBg->Height(), origin);
    EXPECT_EQ(arrow->GetFlip(), platform::ui::UiBasicSprite::Flip::Vertically);
}

TEST_F(ChatMenuTest, SlidesTakeThreeToFourTenthsAndSwapTheStripsAtTheEnd) {
    // The expected values fit half a second times the share of the way left, held between 0.3 and
    // 0.4. For 540 of 720 that is 0.375; the full way would be 0.5 and is cut to 0.4; 100 would be
    // about 0.07 and is raised to 0.3.
    const struct {
        float remaining, seconds;
    } cases[] = {{720.0f, 0.4f}, {540.0f, 0.375f}, {100.0f, 0.3f}, {0.0f, 0.3f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ChatMenuLogic::SlideSeconds(c.remaining, 720.0f), c.seconds) << c.remaining;

    GameObject::Create("Chat")->AddComponent<ChatClient>();
    ChatMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    GameObject* panel = menu->MenuToDrag.Get();
    // Read before the first slide, as both end positions are compared with it.
    const float origin = panel->GetTransform()->LocalPosition().x;
    menu->btnShow[1]->OnClick();
    // A full slide lasts 0.4 seconds, so at 0.3 the strip must still be there; the next 0.15
    // seconds carry it past the end.
    Run(0.3f);
    EXPECT_TRUE(menu->SimpleChat()[1]->GetGameObject()->ActiveSelf());  // not yet at its end
    Run(0.15f);
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, origin - 720.0f);
    EXPECT_TRUE(panel->ActiveSelf());
    // The catch area is active only while the menu is open, since a touch on it closes the menu
    // again.
    EXPECT_TRUE(menu->_trigger->ActiveSelf());
    EXPECT_FALSE(menu->SimpleChat()[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(menu->btnShow[1]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(menu->btnHide[1]->GetGameObject()->ActiveSelf());

    menu->ResetPosition();  // the catch area's touch
    // The way back is the full 720 again and needs 0.4 seconds; only then is the panel switched
    // off and the strip shown.
    Run(0.45f);
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, origin);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(menu->_trigger->ActiveSelf());
    EXPECT_TRUE(menu->SimpleChat()[1]->GetGameObject()->ActiveSelf());
}

TEST_F(ChatMenuTest, CellsLieInTheirSlotsAndPublicInvitationsDrawAsLinesOnTheirOwnTab) {
    Orvex::TestSupport::TableRows rows;
    rows.LoadSample<Orvex::Config::TeamWorkTable>();  // no unlock table: every raid is locked
    auto* client = GameObject::Create("Chat")->AddComponent<ChatClient>();
    auto& user = Orvex::Data::UserData::Instance();
    // Makes lines from 5 the player's own, which are drawn on the right.
    user.ID()->SetValue(5);
    auto friendRecord = std::make_shared<Orvex::Data::FriendData>();
    // Player 8 is a friend because the last part of the test opens a private conversation with
    // him.
    friendRecord->SetID(8);
    friendRecord->SetRelation(Orvex::Data::FriendData::Friend);
    user.Friends()->Add(friendRecord);
    ChatMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->SetIsShow(true);
    // Lets the menu finish opening before lines are pushed, so their cells are measured at rest.
    Run(0.5f);

    // Another player's line, then a long one of the player's own that wraps onto several lines.
    client->PublicChannelMsg.OnNext(Line(8, "hello"));
    std::string longLine;
    // Seventy-two wide characters, far more than the input field accepts; possible because the
    // line goes straight into the client.
    for (int i = 0; i < 12; ++i)
        longLine += "一行很长的话";
    client->PublicChannelMsg.OnNext(Line(5, longLine));
    Orvex::Chat::ChatPanelMsgView* publicView = View(menu, 0);
    // Kept to show later that the invitations added nothing to the public view.
    const std::size_t publicLines = publicView->List().size();
    ASSERT_GE(publicLines, 2u);
    // The list is ordered by position, so its last entry is the newest line.
    EXPECT_EQ(publicView->List().rbegin()->second->MsgType(),
              Orvex::Chat::ChatMessageType::NormalRightMessage);
    // A height above 90 is taken as proof that the text wrapped; the slot check after it then
    // covers a tall cell as well.
    EXPECT_GT(publicView->List().rbegin()->second->FinalHeight, 90);
    ExpectCellsInTheirSlots(publicView);
    EXPECT_FALSE(Part(menu, "Panel/offsetLayer/PrivatePage")->ActiveSelf());

    // Public invitations reach the invitation tab only, whose filter starts on; switched off, it
    // adds later ones and does not bring back the dropped one.
    Msg::RaidInviteMsg invite;
    invite.set_from(9);
    invite.set_description("go");
    invite.mutable_info()->set_id(40);
    invite.mutable_info()->set_mapid(Orvex::Config::TeamWorkTable::GetCode(1, 2, 0));
    // Together with the single player added below, this gives the 1/4 at the end of the expected
    // title.
    invite.mutable_info()->set_maxplayer(4);
    auto* sender = invite.mutable_info()->add_players();
    // The key has to equal the sender's id, since an invitation from someone who is not in the
    // room is not shown.
    sender->set_key(9);
    // The name contains markup, so the label must escape it instead of turning the text bold.
    sender->mutable_value()->set_name("[b]Cy");
    sender->mutable_value()->set_gender(1);
    // The raid is locked and the filter is on, so this first invitation is dropped and not just
    // hidden.
    client->PublicInviteMsg.OnNext(invite);
    auto* invites = static_cast<Orvex::Raid::RaidInviteMsgView*>(View(menu, 2));
    EXPECT_TRUE(invites->List().empty());
    GameObject* only = Part(menu, "Panel/offsetLayer/RaidPanel/btnOnlyAvaliable");
    // Calls the button's click listener directly instead of simulating a touch.
    platform::ui::UiEventListener::Get(only)->onClick.Invoke(only);
    EXPECT_FALSE(invites->OnlyAvaliable());
    EXPECT_FALSE(only->Find("onlyAvaliableGo")->ActiveSelf());
    // A new room id tells this invitation apart from the dropped one, which had 40.
    invite.mutable_info()->set_id(41);
    client->PublicInviteMsg.OnNext(invite);
    ASSERT_FALSE(invites->List().empty());
    EXPECT_EQ(invites->List().rbegin()->second->InviteMsg()->info().id(), 41u);
    // Counts only entries that carry an invitation, because the list can also hold entries without
    // one.
    EXPECT_EQ(std::count_if(invites->List().begin(), invites->List().end(),
                            [](const auto& entry) { return entry.second->InviteMsg() != nullptr; }),
              1);
    EXPECT_EQ(publicView->List().size(), publicLines);

    // Its tab shows the line and turns the input off while it is active.
    ASSERT_TRUE(SendEnabled(menu));
    menu->Tabs[2]->Tab()->SetActive(true);
    EXPECT_FALSE(SendEnabled(menu));
    const auto line = invites->Shown().rbegin()->second;
    // Fails if the cell is of some other kind; the label's own fields can only be read through
    // this type.
    auto* label = dynamic_cast<Orvex::Raid::RaidInviteLabel*>(line.Get());
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->_name->Text().find(Orvex::UI::NewUIText::EscapeMarkup("[b]Cy")),
              std::string::npos);
    EXPECT_EQ(label->_description->Text(), " ——go");
    // The raid in the locked colour, its required promotion level and rank, and the room's fill.
    EXPECT_EQ(label->_title->Text(), "[999999]raid_1（R.2）-  1级[-]  1/4");
    ExpectCellsInTheirSlots(invites);
    // The picture is written for people to look at; no check depends on it.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/chat-invite-tab.png",
                                       platform::ui::UiSnapshot::Render());
    // Going back to the public tab has to turn the send button on again, so the invitation tab
    // does not leave it off.
    menu->Tabs[0]->Tab()->SetActive(true);
    EXPECT_TRUE(SendEnabled(menu));

    // The private view beside the friend column has cells of its own width; the friend column
    // shows with its tab only.
    global->getMenu<Orvex::UI::IPrivateChatHost>()->TalkToFriend(8);
    EXPECT_TRUE(Part(menu, "Panel/offsetLayer/PrivatePage")->ActiveSelf());
    client->PrivateChannelMsg.OnNext(Line(8, "psst"));
    // Checked apart from the public view, because the cells here are laid out for a narrower
    // space.
    ExpectCellsInTheirSlots(View(menu, 3));
    menu->Tabs[0]->Tab()->SetActive(true);
    EXPECT_FALSE(Part(menu, "Panel/offsetLayer/PrivatePage")->ActiveSelf());
}

TEST_F(ChatMenuTest, TwoPlayersMeetInTheChatMenuOnTheLocalServer) {
    // Two separate sign-ins on one server. The menu belongs to Ann, while Bob is just a chat
    // client without any user interface.
    MenuSession annSession(server), bobSession(server);
    const auto annCreated = annSession.SignInAndCreate("91", R"({"Name":"Ann"})");
    const auto bobCreated = bobSession.SignInAndCreate("92", R"({"Name":"Bob"})");
    ASSERT_TRUE(annCreated.success() && bobCreated.success());
    // The server returns the new player's id as decimal text in the message. Success is asserted
    // first, because std::stoul throws on text that is not a number.
    const auto ann = static_cast<std::uint32_t>(std::stoul(annCreated.message()));
    const auto bob = static_cast<std::uint32_t>(std::stoul(bobCreated.message()));
    auto& user = Orvex::Data::UserData::Instance();
    // Set before the menu opens, so that it treats Ann as the local player.
    user.ID()->SetValue(ann);
    auto bobRecord = std::make_shared<Orvex::Data::FriendData>();
    bobRecord->SetID(bob);
    bobRecord->SetRelation(Orvex::Data::FriendData::Friend);
    user.Friends()->Add(bobRecord);

    auto* annChat = GameObject::Create("AnnChat")->AddComponent<ChatClient>();
    annChat->SetTokenSource([token = annSession.token] { return token; });
    // Asked from the server once and shared with Bob's client below, so both connect to the same
    // chat server.
    annChat->ServerStatus = std::make_shared<Msg::ChatServerStatusMsg>(
        annSession.Post<Msg::ChatServerStatusMsg>("/UlmarchCenter/ChatCenter/GetStatus", {}));
    ASSERT_NE(annSession.ConnectSocket(subscriptions), nullptr);
    ChatMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Nothing here starts Ann's client by hand, unlike Bob's below; it has to become signed in
    // while the engine is stepped.
    ASSERT_TRUE(StepUntil([&] { return annChat->IsAuthed.Value(); }));

    auto* bobChat = GameObject::Create("BobChat")->AddComponent<ChatClient>();
    bobChat->SetTokenSource([token = bobSession.token] { return token; });
    bobChat->ServerStatus = annChat->ServerStatus;
    bobChat->StartClient();
    ASSERT_TRUE(StepUntil([&] { return bobChat->IsAuthed.Value(); }));
    std::vector<Msg::ChatMsg> bobGot;
    // Subscribed before Ann writes, so her line cannot slip past unrecorded.
    bobChat->PrivateChannelMsg.Subscribe([&](const Msg::ChatMsg& m) { bobGot.push_back(m); })
        .AddTo(subscriptions);

    // Bob's public line: in the public view and on the town strip.
    ASSERT_TRUE(bobChat->SendLine(ChatChannel::Public, "hello Ann"));
    // The line travels through the server, so it turns up some frames later and not within the
    // call.
    ASSERT_TRUE(StepUntil([&] { return !View(menu, 0)->List().empty(); }));
    EXPECT_EQ(View(menu, 0)->List().rbegin()->second->Message(), "hello Ann");
    EXPECT_EQ(StripText(menu), "hello Ann");

    // From Bob's card: the private conversation, and a line with an emoji that Bob receives.
    global->getMenu<Orvex::UI::IPrivateChatHost>()->TalkToFriend(bob);
    ASSERT_EQ(ChatCenter::TargetFriendId, bob);
    Run(0.5f);  // the menu's fade-in: lines drawn during it keep its alpha
    // The emoji is typed as its text code and must reach Bob unchanged.
    menu->Inputer->InputField()->SetValue("hi /微笑");
    menu->Inputer->Submit();
    ASSERT_TRUE(StepUntil([&] { return !bobGot.empty(); }));
    EXPECT_EQ(bobGot[0].message(), "hi /微笑");
    // The line has to arrive with Ann's id, which is how Bob's side knows who wrote it.
    EXPECT_EQ(bobGot[0].id(), ann);
    Run(0.5f);
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/chat-menu.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    // Only checks that a picture was written, not what it shows.
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    // Bob answers while the menu is hidden: the red points outside the view light.
    menu->SetIsShow(false);
    // Waits until the menu has slid away, because the red point is about lines that arrive while
    // the view is not visible.
    Run(0.5f);
    GameObject* tabPoint = Part(menu, "Panel/offsetLayer/TabPrivate/RedPoint");
    // Off beforehand, so that its lighting below can only come from Bob's answer.
    ASSERT_FALSE(tabPoint->ActiveSelf());
    auto* privateView = static_cast<Orvex::Chat::PrivateChatMsgView*>(View(menu, 3));
    // ListOf gives null while there is no conversation with that player. The count is taken now
    // because Ann's own line may already be in it.
    const std::size_t held = privateView->ListOf(bob) ? privateView->ListOf(bob)->size() : 0;
    // A private line needs its receiver as the third argument; the public lines above go without
    // one.
    ASSERT_TRUE(bobChat->SendLine(ChatChannel::Private, "hi back", ann));
    ASSERT_TRUE(StepUntil([&] { return privateView->ListOf(bob)->size() > held; }));
    EXPECT_TRUE(tabPoint->ActiveSelf());

    // The public switch: Bob's next public line reaches the view, not the strip.
    Run(10.5f);
    // By now the strip has dropped its last line by itself. It must be empty here, or the final
    // check could not tell a blocked line from an old one.
    ASSERT_EQ(StripText(menu), "");
    menu->PublicChOff->OnClick();
    const std::size_t lines = View(menu, 0)->List().size();
    ASSERT_TRUE(bobChat->SendLine(ChatChannel::Public, "second"));
    // Waiting for the public view first proves that the line has arrived, so an empty strip
    // afterwards means it was held back and is not just late.
    ASSERT_TRUE(StepUntil([&] { return View(menu, 0)->List().size() > lines; }));
    EXPECT_EQ(StripText(menu), "");
}

}  // namespace
