// The main menu and the bottom bar: the vault countdown's text and its collect tap, the secretary
// hint ids, the notice line's top and player announcements, the replayed bar click, the side menu's
// hold on building taps; the bar's highlight as menus open and close, its guild lock, its equipment
// box and its in-battle marker.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "battle/flow/GameManager.h"
#include "platform/base/DeviceClock.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/CheckIphoneX.h"

namespace Orvex::Hub::Test {
namespace {

using platform::TimeSpan;

TEST(MainMenuTextTest, TheCountdownShowsDaysOnlyFromOneDayAndZeroBelowAnything) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // 25 hours is one day and one hour, so a day field appears in front: "01:01:00:00". Below a
    // day there are three fields, and five seconds past the end still reads as zero, not as a
    // negative time.
    const Case cases[] = {
        {TimeSpan::FromHours(25), "01:01:00:00"}, {TimeSpan::FromSeconds(59), "00:00:59"},
        {TimeSpan::FromSeconds(0), "00:00:00"},   {TimeSpan::FromSeconds(-5), "00:00:00"},
        {TimeSpan::FromMinutes(20), "00:20:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainMenuLogic::FormatRemaining(c.left), c.text) << c.text;
}

TEST(MainMenuTextTest, TheSecretaryHintIdFollowsTheDrawAndTheGender) {
    // The four cases fit 10504 + 2 * draw, plus 1 for a gender other than 0: draw 1 with gender 2
    // gives 10504 + 2 + 1 = 10507, so gender 2 counts like gender 1.
    EXPECT_EQ(MainMenuLogic::SecretaryHintId(0, 0), 10504);
    EXPECT_EQ(MainMenuLogic::SecretaryHintId(1, 0), 10506);
    EXPECT_EQ(MainMenuLogic::SecretaryHintId(0, 1), 10505);
    EXPECT_EQ(MainMenuLogic::SecretaryHintId(1, 2), 10507);
}

class HubMenusTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        clockTicks = platform::DateTime(2026, 1, 5, 8, 0, 0, platform::DateTimeKind::Utc).Ticks();
        platform::DeviceClock::SetSource([this] { return clockTicks; });
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        // The main menu asks this hook for the stored top notice. It answers a pointer into top,
        // or null while top is empty, so a test switches the repeating notice on by assigning top.
        MainMenuLogic::StoredTopAnnouncement = [this]() -> const Data::AnnouncementProto* {
            return top ? &*top : nullptr;
        };
        ORVEX_MENU("RoleMenu", UI::test::TestMenu);
        ORVEX_MENU("EquipMenu", UI::test::TestMenu);
        ORVEX_MENU("DrawMenu", UI::test::TestMenu);
        bar = Open<BottomBarLogic>(BottomBarLogic::MenuName);
        menu = Open<MainMenuLogic>(MainMenuLogic::MenuName);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // These statics outlive the fixture, and the announcement hook and the clock source
        // capture this; left in place, they could be called on a destroyed fixture during the next
        // test.
        MainMenuLogic::StoredTopAnnouncement = nullptr;
        MainMenuLogic::SideMenuOffset = nullptr;
        MainMenuLogic::ClickedBtnWhenEnable.reset();
        platform::DeviceClock::SetSource({});
        HubFixture::TearDown();
    }
    // Game time and the device clock move together.
    void Seconds(float seconds) {
        // 30 frames count as one second. Adding a half rounds to the nearest frame, so a product
        // that should be 36 but lands just below it is not cut down to 35.
        const int frames = static_cast<int>(seconds * 30 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the step, so the frame already sees its own time. The
            // division is whole: a second of 30 frames falls short by at most 29 ticks.
            clockTicks += TimeSpan::TicksPerSecond / 30;
            platform::ui::UiDriver::Step(1);
        }
    }
    static Data::AnnouncementProto Notice(const char* title, const char* contents) {
        Data::AnnouncementProto a;
        a.set_title(title);
        a.set_contents(contents);
        return a;
    }

    std::int64_t clockTicks = 0;
    std::optional<Data::AnnouncementProto> top;
    BottomBarLogic* bar = nullptr;
    MainMenuLogic* menu = nullptr;
};

TEST_F(HubMenusTest, TheHubIsIdleWithTheMainMenuCurrentAndNotBehindAnotherMenu) {
    EXPECT_EQ(MainMenuLogic::Instance(), menu);
    EXPECT_TRUE(menu->CheckEnableState());
    bar->OnBtnCharacterClicked(nullptr, false);
    platform::ui::UiDriver::Step(5);
    // The role menu now lies over the main menu, and that is enough to end the idle state although
    // the main menu is still open.
    EXPECT_FALSE(menu->CheckEnableState());
    bar->CloseOpenMenu();
    platform::ui::UiDriver::Step(2);
    EXPECT_TRUE(menu->CheckEnableState());
}

TEST_F(HubMenusTest, PlayerNoticesTakeTheLineForThirtySecondsAndTopNoticesReturnEveryFiveMinutes) {
    top = Notice("T", "top");
    menu->SetTopOrPlayerAnnouncement(*top, true);
    platform::ui::UiDriver::Step(2);
    EXPECT_TRUE(menu->NoticeShown());
    EXPECT_NE(menu->NoticeText().find("top"), std::string::npos);

    // A player notice within the top's 40 s replaces the text and is hidden with the top's end.
    Seconds(10);
    // About 10 s in. The player notice has 30 s of its own, so it and the top's 40 s both end at
    // about 40 s; the check at about 41 s finds the line hidden.
    menu->SetTopOrPlayerAnnouncement(Notice("P", "player"), false);
    platform::ui::UiDriver::Step(2);
    EXPECT_NE(menu->NoticeText().find("player"), std::string::npos);
    Seconds(31);
    EXPECT_FALSE(menu->NoticeShown());

    // The top comes back only 300 s after its last show.
    Seconds(200);
    EXPECT_FALSE(menu->NoticeShown());
    // Goes from about 241 s to 311 s after the top's first show: the 300 s are over, and the
    // stored top has returned without a new call.
    Seconds(70);
    EXPECT_TRUE(menu->NoticeShown());
    EXPECT_NE(menu->NoticeText().find("top"), std::string::npos);

    // Empty contents: the line stays hidden.
    Seconds(41);
    // The returned top started at about 300 s and has ended by now, at about 352 s, so a visible
    // line could come only from this empty notice.
    menu->SetTopOrPlayerAnnouncement(Notice("P", ""), false);
    platform::ui::UiDriver::Step(2);
    EXPECT_FALSE(menu->NoticeShown());
}

TEST_F(HubMenusTest, ANoticeWaitsWhileTheDrawMenuIsOpen) {
    UI::MenuBase* draw = Open<UI::MenuBase>("DrawMenu");
    ASSERT_NE(draw, nullptr);
    // Made active by hand, so that the open draw menu is what holds the notice back, and not a
    // hidden main menu.
    menu->GetGameObject()->SetActive(true);
    menu->SetTopOrPlayerAnnouncement(Notice("P", "player"), false);
    Seconds(3);
    EXPECT_FALSE(menu->NoticeShown());
    draw->unpopMe(false);
    // No second call is made: the notice was kept, not dropped, and comes up within 1.5 s of the
    // draw menu's closing.
    Seconds(1.5f);
    EXPECT_TRUE(menu->NoticeShown());
}

TEST_F(HubMenusTest, TheCountdownArmsTheCollectTapAtItsEndOnlyWhileTheMenuIsShown) {
    UserData::Instance().SetArtifactUnlockTime(Flint::ClientTime::Now());
    menu->ShowArtifactTimer();
    EXPECT_FALSE(menu->CollectArmed());
    menu->GetGameObject()->SetActive(false);
    // Runs two seconds past the 20 minutes, frame by frame, with the menu hidden. The countdown's
    // end does not arm the tap here; showing the menu and starting the timer again finds the time
    // used up and arms it.
    Seconds(20 * 60 + 2);
    EXPECT_FALSE(menu->CollectArmed());
    menu->GetGameObject()->SetActive(true);
    menu->ShowArtifactTimer();
    EXPECT_TRUE(menu->CollectArmed());
}

TEST_F(HubMenusTest, AReplayedRoleClickOpensTheRoleMenuAndOtherNamesAreCleared) {
    for (const char* name : {"btnOther", MainMenuLogic::BtnRole}) {
        SCOPED_TRACE(name);
        // Hiding and showing the menu triggers the replay. The stored name is spent either way, so
        // an unknown one is not tried again at the next showing.
        MainMenuLogic::ClickedBtnWhenEnable = name;
        menu->GetGameObject()->SetActive(false);
        menu->GetGameObject()->SetActive(true);
        platform::ui::UiDriver::Step(5);
        EXPECT_FALSE(MainMenuLogic::ClickedBtnWhenEnable);
    }
    EXPECT_NE(Main->getMenu("RoleMenu"), nullptr);
    EXPECT_TRUE(bar->IsHighlighted(BottomBarLogic::BtnCharacter));
}

TEST_F(HubMenusTest, WithTheSideMenuOutABuildingTapOnlySlidesItBack) {
    int slides = 0;
    MainMenuLogic::SideMenuOffset = [] { return 120.0f; };
    MainMenuLogic::SlideSideMenuBack = [&slides] { ++slides; };
    ORVEX_MENU("BuildingUpgradeMenu", UI::test::TestMenu);
    menu->OnBuildingButton(4);
    platform::ui::UiDriver::Step(5);
    EXPECT_EQ(slides, 1);
    EXPECT_EQ(Main->getMenu("BuildingUpgradeMenu"), nullptr);
    // Cleared here because TearDown leaves this hook alone and its function refers to the local
    // slides, which ends with the test.
    MainMenuLogic::SlideSideMenuBack = nullptr;
}

TEST_F(HubMenusTest, TheBarHighlightsTheButtonOfTheMenuItOpenedLast) {
    // A tap's release and its click both reach the handler: one menu, highlighted.
    bar->OnBtnCharacterClicked(nullptr, true);
    bar->OnBtnCharacterClicked(nullptr, false);
    bar->OnBtnCharacterClicked(nullptr, false);
    platform::ui::UiDriver::Step(5);
    ASSERT_NE(Main->getMenu("RoleMenu"), nullptr);
    EXPECT_TRUE(bar->IsHighlighted(BottomBarLogic::BtnCharacter));

    // The open menu's own button again: nothing changes.
    bar->OnBtnCharacterClicked(nullptr, false);
    platform::ui::UiDriver::Step(5);
    EXPECT_NE(Main->getMenu("RoleMenu"), nullptr);

    // The bag while the role menu is open: the role menu closes, the bag lights.
    bar->OnBtnBagClicked(nullptr, false);
    platform::ui::UiDriver::Step(30);
    EXPECT_EQ(Main->getMenu("RoleMenu"), nullptr);
    ASSERT_NE(Main->getMenu("EquipMenu"), nullptr);
    EXPECT_FALSE(bar->IsHighlighted(BottomBarLogic::BtnCharacter));
    EXPECT_TRUE(bar->IsHighlighted(BottomBarLogic::BtnBag));

    // Its own close takes the highlight off.
    Main->getMenu("EquipMenu")->unpopMe(false);
    // The menu was closed directly and not through the bar, so the bar has to notice the closing
    // by itself to drop the highlight.
    platform::ui::UiDriver::Step(30);
    EXPECT_FALSE(bar->IsHighlighted(BottomBarLogic::BtnBag));
}

TEST_F(HubMenusTest, TheGuildIconFollowsTheGuildUnlock) {
    auto* icon = bar->GetGameObject()
                     ->Find(BottomBarLogic::GuildIcon)
                     ->GetComponent<platform::ui::UiSprite>();
    platform::GameObject* lock = bar->GetGameObject()->Find(BottomBarLogic::GuildLock);
    auto& unlock = *UserData::Instance().SystemUnlock();
    // SetValue reaches the bar at once: the icon's colour and the lock are checked with no frame
    // in between.
    unlock.SetValue(0);
    EXPECT_EQ(icon->GetColor(), (platform::ui::Color{0, 1, 1, 1}));
    EXPECT_TRUE(lock->ActiveSelf());
    unlock.SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::Guild));
    EXPECT_EQ(icon->GetColor(), (platform::ui::Color{1, 1, 1, 1}));
    EXPECT_FALSE(lock->ActiveSelf());
}

TEST_F(HubMenusTest, TwoDropsTwoSecondsApartHideTheBoxThreeSecondsAfterTheFirst) {
    platform::GameObject* box = bar->GetGameObject()->Find(BottomBarLogic::GotEquip);
    bar->OnEquipGet(11);
    Seconds(2);
    bar->OnEquipGet(12);
    EXPECT_TRUE(box->ActiveSelf());
    // Now 3.2 s after the first drop and 1.2 s after the second. Were the hiding timed from the
    // second drop, the box would stay until 5 s and the check below would fail.
    Seconds(1.2f);
    EXPECT_FALSE(box->ActiveSelf());
}

TEST_F(HubMenusTest, TheInBattleMarkerShowsInTheMainModeAndInNoModeOnly) {
    // SetUp opened its bar before there was a GameManager. It is closed and a new one opened once
    // the manager exists, so that the marker can follow the manager's mode.
    bar->unpopMe(false);
    platform::ui::UiDriver::Step(30);
    auto* game = platform::GameObject::Create("GameManager")->AddComponent<Data::GameManager>();
    bar = Open<BottomBarLogic>(BottomBarLogic::MenuName);
    ASSERT_NE(bar, nullptr);
    platform::GameObject* marker = bar->GetGameObject()->Find(BottomBarLogic::InBattle);
    using Data::GameMode;
    for (GameMode mode : {GameMode::Ulmarch, GameMode::TowerUlmarch, GameMode::None,
                          GameMode::FightWithBoss, GameMode::Raid}) {
        game->CurrentMode_.SetValue(mode);
        EXPECT_EQ(marker->ActiveSelf(), mode == GameMode::Ulmarch || mode == GameMode::None)
            << static_cast<int>(mode);
    }
}

// Builds on HubFixture and not on HubMenusTest, whose SetUp opens the bar before the main menu:
// here the test decides which comes first. The notch flag is static, so TearDown puts it back.
class SecretaryAnchorTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        UI::CheckIphoneX::SetDeviceIsIphoneX(true);
    }
    void TearDown() override {
        UI::CheckIphoneX::SetDeviceIsIphoneX(false);
        HubFixture::TearDown();
    }
    static platform::ui::UiWidget* Secretary(MainMenuLogic* menu) {
        platform::GameObject* button = menu->GetGameObject()->Find(MainMenuLogic::BtnSecretary);
        return button ? button->GetComponent<platform::ui::UiWidget>() : nullptr;
    }
    static platform::Transform* TopTarget(platform::ui::UiWidget* w) {
        return w->TopAnchor.Target.Get(w->GetGameObject());
    }
};

TEST_F(SecretaryAnchorTest, OnANotchedScreenTheSecretarySitsOnTheBarsCharacterButtonIfTheBarComes) {
    // No bar within 60 frames: the secretary keeps its own anchors, also once the bar comes.
    MainMenuLogic* menu = Open<MainMenuLogic>(MainMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    platform::ui::UiDriver::Step(60);
    BottomBarLogic* bar = Open<BottomBarLogic>(BottomBarLogic::MenuName);
    ASSERT_NE(bar, nullptr);
    platform::ui::UiDriver::Step(5);
    EXPECT_EQ(TopTarget(Secretary(menu)), nullptr);

    // With the bar there: top and bottom edges on the character button's top, sides untouched.
    menu->unpopMe(false);
    platform::ui::UiDriver::Step(5);
    // A menu that gave up waiting does not look for the bar again, so it is closed and opened anew
    // to repeat the search with the bar present.
    menu = Open<MainMenuLogic>(MainMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    platform::ui::UiDriver::Step(3);
    platform::ui::UiWidget* secretary = Secretary(menu);
    platform::GameObject* character = bar->GetGameObject()->Find(BottomBarLogic::BtnCharacter);
    ASSERT_EQ(TopTarget(secretary), character->GetTransform());
    EXPECT_EQ(secretary->TopAnchor.Relative, 1.0f);
    EXPECT_EQ(secretary->TopAnchor.Absolute, 86);
    EXPECT_EQ(secretary->BottomAnchor.Target.Get(secretary->GetGameObject()),
              character->GetTransform());
    EXPECT_EQ(secretary->BottomAnchor.Relative, 1.0f);
    EXPECT_EQ(secretary->BottomAnchor.Absolute, -14);
    EXPECT_EQ(secretary->LeftAnchor.Target.Get(secretary->GetGameObject()), nullptr);
    // Anchors 86 above and 14 below the button's top make the secretary 100 units high. Its world
    // height divided by 100 is therefore one unit, and its top edge has to lie 86 of those above
    // the button's.
    const auto button = character->GetComponent<platform::ui::UiWidget>()->WorldCorners();
    const auto placed = secretary->WorldCorners();
    // Corners run bottom-left, top-left, top-right, bottom-right.
    EXPECT_NEAR(placed[1].y - button[1].y, 86 * (placed[1].y - placed[0].y) / 100, 1.0f);
}

}  // namespace
}  // namespace Orvex::Hub::Test
