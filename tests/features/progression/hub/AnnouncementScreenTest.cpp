// The announcement menu's list and detail views and its box's date, and the announcements as the
// local server pushes them to a signed-in player: the upper bar over the stored record, the player
// notice on the main menu's line for its 30 s, a new title's red point and the side bar's notice
// button clearing it.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "Messages/AnnouncementMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "app/bridges/AppStateTargets.h"
#include "data/hero/PromotionConfigTable.h"
#include "features/progression/hub/AnnouncementBox.h"
#include "features/progression/hub/AnnouncementMenu.h"
#include "features/progression/hub/CenterAnnouncePannelLogic.h"
#include "features/progression/hub/UIShowSideBar.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/UITab.h"
#include "platform/ui/UiEventListener.h"
#include "state/local/LocalData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Hub::Test {
namespace {

using platform::GameObject;

// Announcements reach the screens here in three ways: handed straight to the menu, pushed by the
// local server over the socket, or fetched from the account centre. The first two share two pieces
// of state, the red point in the user data and the local map from title to whether it was read,
// both reset before each test. Opening the menu or pressing the side bar's button marks titles
// read and puts the point out. The centre's panel takes its list as an argument and reports its
// closing through a task. ScreenList derives subtitle and contents from the title, so a mixed-up
// field shows in the text.
Message::AnnouncementMsg ScreenList(std::initializer_list<const char*> titles) {
    Message::AnnouncementMsg msg;
    for (const char* t : titles) {
        auto* a = msg.add_announcements();
        a->set_title(t);
        a->set_subtitle(std::string("sub ") + t);
        a->set_contents(std::string("text ") + t);
    }
    return msg;
}

// A missing or null subject also reads as false, so a dark point means something only once the
// subjects have been set up.
bool ScreenRedPoint() {
    const auto& points = UserData::Instance().RedPointSubjects();
    auto it = points.find(Data::RedPointCondition::Announcement);
    return it != points.end() && it->second && it->second->Value();
}

std::string ScreenLabel(const AnnouncementBox* box, const char* name) {
    GameObject* o = box->GetGameObject()->Find(name);
    auto* label = o ? o->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label ? label->Text() : "<none>";
}

class AnnouncementScreenTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        UserData::Instance().InitRedPointSubjects();
        // The map belongs to a singleton, so titles left by another test would otherwise count as
        // already known.
        Data::LocalData::Instance().Announcement().clear();
    }
    void TearDown() override {
        // Tests may fix the device's offset, and that setting is static.
        platform::DeviceTimeZone::Reset();
        HubFixture::TearDown();
    }
    static void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        platform::ui::UiEventListener::Get(o)->onClick.Invoke(o);
        Step(2);
    }
    // Hidden boxes are skipped and the rest keep their slot order, so the list can be compared
    // with the titles from newest to oldest.
    static std::vector<std::string> ShownTitles(const AnnouncementMenu* menu) {
        std::vector<std::string> titles;
        for (const AnnouncementBox* box : menu->AnnouncementBoxes)
            if (box->GetGameObject()->ActiveSelf())
                titles.push_back(ScreenLabel(box, "Title"));
        return titles;
    }
};

TEST_F(AnnouncementScreenTest, TheListShowsTheNewestInItsSlotsAndATapOpensTheDetailOfThatOne) {
    // Four titles for three slots: the last one comes first and "1" finds no place. "[b]4" looks
    // like label markup and has to be shown escaped.
    const Message::AnnouncementMsg four = ScreenList({"1", "2", "3", "[b]4"});
    AnnouncementMenu::ReceiveAnnouncement(&four);
    ASSERT_TRUE(ScreenRedPoint());
    auto* menu = MenuFixture::Open<AnnouncementMenu>(Base, AnnouncementMenu::MenuName);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->AnnouncementBoxes.size(), 3u);
    EXPECT_EQ(ShownTitles(menu),
              (std::vector<std::string>{UI::NewUIText::EscapeMarkup("[b]4"), "3", "2"}));
    // Opening reads everything.
    EXPECT_FALSE(ScreenRedPoint());
    // This includes "1", which no slot showed; opening the menu marks the whole list, not just
    // what is visible.
    for (const auto& [title, read] : Data::LocalData::Instance().Announcement())
        EXPECT_TRUE(read) << title;
    EXPECT_FALSE(menu->Contents->GetGameObject()->ActiveSelf());

    // Slot 1 holds the second newest, "3", so a detail view that always took the first would fail
    // here.
    Tap(menu->AnnouncementBoxes[1]->GetGameObject());
    // The detail view replaces the list: its boxes are hidden while Contents is shown.
    EXPECT_TRUE(ShownTitles(menu).empty());
    ASSERT_TRUE(menu->Contents->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ScreenLabel(menu->Contents, "Title"), "3");
    EXPECT_EQ(ScreenLabel(menu->Contents, "SubTitle"), "sub 3");
    EXPECT_EQ(ScreenLabel(menu->Contents, "Contents"), "text 3");
    // Return goes back to the list, a second return closes.
    Tap(menu->btnReturn);
    EXPECT_EQ(ShownTitles(menu).size(), 3u);
    EXPECT_FALSE(menu->Contents->GetGameObject()->ActiveSelf());

    // A list arriving while the list view is open redraws it; one slot is left hidden.
    const Message::AnnouncementMsg two = ScreenList({"a", "b"});
    AnnouncementMenu::ReceiveAnnouncement(&two);
    EXPECT_EQ(ShownTitles(menu), (std::vector<std::string>{"b", "a"}));
    // Closing may destroy the menu, so it is watched through a weak reference; both a destroyed
    // and an inactive menu count as closed.
    platform::WeakRef<AnnouncementMenu> held(menu);
    Tap(menu->btnReturn);
    Step(5);
    EXPECT_TRUE(held.Get() == nullptr || !held->GetGameObject()->ActiveInHierarchy());
}

TEST_F(AnnouncementScreenTest, ADateIsShownOnTheDevicesCalendar) {
    // An hour in ticks of 100 ns, ten million to the second.
    constexpr std::int64_t hour = 3600LL * 10'000'000LL;
    platform::DeviceTimeZone::SetFixedOffset(9 * hour);
    // Server and device clocks in step, as the login sets them.
    Flint::ClientTime::setTime(platform::DateTime::Now());
    Data::AnnouncementProto a;
    // 23:30 UTC plus nine hours is 08:30 on the 15th, so the two offsets give different dates for
    // the same instant.
    const platform::DateTime utc(2026, 3, 14, 23, 30, 0, platform::DateTimeKind::Utc);
    a.mutable_date()->set_seconds((utc - platform::DateTime::UnixEpoch()).Ticks() / 10'000'000LL);
    EXPECT_EQ(AnnouncementBox::DateText(a), "2026/03/15");
    platform::DeviceTimeZone::SetFixedOffset(0);
    // Set again after the offset has changed, since the device's current time is read under that
    // offset.
    Flint::ClientTime::setTime(platform::DateTime::Now());
    EXPECT_EQ(AnnouncementBox::DateText(a), "2026/03/14");
}

// Pushes of the local server over the socket, as a signed-in client gets them.
TEST_F(AnnouncementScreenTest, PushedNoticesHoldTheLineAndANewTitleLightsThePointTheSideBarClears) {
    tables.LoadSample<Config::PromotionConfigTable>();
    SignIn();
    Data::StateTargets::Install(std::make_shared<App::AppStateTargets>());
    platform::rx::CompositeDisposable subscriptions;
    ASSERT_NE(session.ConnectSocket(subscriptions), nullptr);

    auto* bar = MenuFixture::Open<UpperBarLogic>(Global, UpperBarLogic::MenuName);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->LabelText(UpperBarLogic::Name), "Ola");
    EXPECT_EQ(bar->LabelText(UpperBarLogic::UserLv), "R.1 Lv.1");
    EXPECT_EQ(bar->LabelText(UpperBarLogic::GoldVal),
              UI::MenuBaseExtensions::ToFormattedString(Stored().gold()));
    auto* menu = MenuFixture::Open<MainMenuLogic>(Main, MainMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);

    // The developer calls use the same session's token, while the push itself comes back over the
    // socket opened above.
    TestSupport::LocalServerCalls dev(server, 30000);
    dev.token = session.token;
    // The kind decides where a push lands: here 3 goes to the main menu's line and 0 to the titled
    // list with its red point.
    const auto announce = [&](int kind, const char* title, const char* contents) {
        const auto reply = dev.Post<Message::CommonMsg>("/UlmarchGame/Dev/Announce",
                                                        {{"kind", std::to_string(kind)},
                                                         {"player", std::to_string(characterId)},
                                                         {"title", title},
                                                         {"contents", contents}});
        EXPECT_EQ(reply.message(), "1") << "the push reached the client";
    };
    // The contents begin with a colour code, which must appear on the line as escaped text and not
    // colour it.
    announce(3, "<Ola>", "[ff0000]left the guild");
    ASSERT_TRUE(Arrived([&] { return menu->NoticeShown(); }));
    EXPECT_NE(menu->NoticeText().find(UI::NewUIText::EscapeMarkup("[ff0000]left the guild")),
              std::string::npos)
        << menu->NoticeText();
    // 29 s is still inside the 30 s hold, and two more make 31, past its end.
    StepSeconds(29);
    EXPECT_TRUE(menu->NoticeShown()) << "a player notice holds the line for 30 s";
    StepSeconds(2);
    EXPECT_FALSE(menu->NoticeShown());

    // The player notice has not touched the red point, so the point lit below can only come from
    // the titled announcement.
    ASSERT_FALSE(ScreenRedPoint());
    announce(0, "Patch notes", "new heroes");
    ASSERT_TRUE(Arrived([] { return ScreenRedPoint(); }));
    // The title is entered in the local map on arrival; its value turns true only when the side
    // bar's button is pressed.
    EXPECT_EQ(Data::LocalData::Instance().Announcement().count("Patch notes"), 1u);
    GameObject* root = GameObject::Create("SideBar", menu->GetGameObject());
    root->AddComponent<UIShowSideBar>()->MainMenuBtnPro("btnNote");
    EXPECT_FALSE(ScreenRedPoint());
    EXPECT_TRUE(Data::LocalData::Instance().Announcement().at("Patch notes"));
    // The socket's subscriptions are dropped while the menus and the session they were made with
    // are still there.
    subscriptions.Clear();
}

// The account centre's notices, fetched from the local server and shown in its panel.
TEST_F(AnnouncementScreenTest, TheCentresNoticesFillThePanelsTabsAndTheFirstIsShownUntilHidden) {
    SignIn();
    // The client is pointed at the local server's own centre address before anything is fetched.
    rest->CenterAPI().SetValue(server.CenterUrl() + "/");
    TestSupport::LocalServerCalls dev(server, 30000);
    dev.token = session.token;
    // These carry no player, unlike the pushes in the test above, and the second title holds
    // markup to check the escaping on tabs and in the text.
    for (const char* title : {"Maintenance", "[i]Event"})
        dev.Post<Message::CommonMsg>("/UlmarchGame/Dev/Announce",
                                     {{"kind", "2"},
                                      {"title", title},
                                      {"subtitle", std::string("about ") + title},
                                      {"contents", std::string("text of ") + title}});
    // The fetch runs as a task, so frames are stepped until it completes before its result is
    // read.
    platform::Task<Message::AnnouncementMsg> fetch = CenterAnnounce::GetAsync(*rest);
    ASSERT_TRUE(Arrived([&] { return fetch.IsCompleted(); }));
    const Message::AnnouncementMsg notices = fetch.Result();
    ASSERT_EQ(notices.announcements_size(), 2);

    GameObject* root = GameObject::Create("CenterAnnounce");
    auto* panel = root->AddComponent<CenterAnnouncePannelLogic>();
    // The panel's parts are built by hand and every field is set before the first show. The layer
    // starts hidden, so its being active later is the panel's doing.
    panel->MenuLayer = UI::LayoutParts::Hidden(GameObject::Create("Layer", root));
    panel->TitleLabel = UI::LayoutParts::Label(panel->MenuLayer, "Title", 400, 30, 0, 0, 20);
    panel->ContentLabel = UI::LayoutParts::Label(panel->MenuLayer, "Content", 400, 30, 0, 0, 20);
    panel->Grid =
        GameObject::Create("Grid", panel->MenuLayer)->AddComponent<platform::ui::UiGrid>();
    panel->btnPrefab = GameObject::Create("Tab", panel->MenuLayer);
    UI::LayoutParts::Label(panel->btnPrefab, "Caption", 100, 30, 0, 0, 20);
    panel->btnPrefab->AddComponent<UI::UITab>();

    // The task stays open for as long as the panel is up and completes when it is hidden.
    platform::Task<bool> shown = panel->ShowAnnounceAsync(&notices);
    Step(2);
    EXPECT_TRUE(panel->MenuLayer->ActiveSelf());
    // The tab object is only a template for the copies in the grid and must not be visible itself.
    EXPECT_FALSE(panel->btnPrefab->ActiveSelf());
    ASSERT_EQ(panel->Grid->GetTransform()->ChildCount(), 2);
    // Tabs are named by their index, so the second notice's tab is "1".
    auto* second = panel->Grid->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(second->Name(), "1");
    EXPECT_EQ(second->GetComponentInChildren<platform::ui::UiLabel>()->Text(),
              UI::NewUIText::EscapeMarkup("[i]Event"));
    EXPECT_EQ(panel->TitleLabel->Text(), "about Maintenance") << "the first is selected";
    EXPECT_EQ(panel->ContentLabel->Text(), "text of Maintenance");
    // Switching the tab's state on selects it, which redraws the content with the second notice.
    second->GetComponent<UI::UITab>()->SetTabState(true);
    EXPECT_EQ(panel->ContentLabel->Text(), UI::NewUIText::EscapeMarkup("text of [i]Event"));
    // Shown again, the old tabs go and the list is drawn anew.
    panel->ShowAnnounce(&notices);
    // Two tabs and not four: the earlier ones are gone rather than added to.
    EXPECT_EQ(panel->Grid->GetTransform()->ChildCount(), 2);
    // Showing the list again does not end the first call's task; it is Hide that completes it,
    // with false, after one stepped frame.
    EXPECT_FALSE(shown.IsCompleted());
    panel->Hide();
    Step(1);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
    EXPECT_FALSE(panel->MenuLayer->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Hub::Test
