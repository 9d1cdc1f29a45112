// The button layer's offer buttons on a stepped clock: event buttons scheduled, shown and hidden by
// their windows; the activity hubs by server name; the seven-day button and its expiry entries in
// both variants; the limited-gift, daily-gift and first-charge buttons with their timers and flags.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "app/AppManager.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityPointTable.h"
#include "data/shop/DailyGiftTable.h"
#include "data/shop/LimitGiftTable.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiTools.h"
#include "state/records/LimitGiftData.h"
#include "state/records/OnsaleGiftData.h"

namespace Orvex::Hub::Test {
namespace {

using Config::SystemUnlockType;
using platform::DateTime;
using platform::GameObject;
using platform::TimeSpan;

// The tests set the clock, the tables, the login parameters and the unlock flags, open the button
// layer, then step frames and read which buttons are active. Much of that state is static or held
// by singletons, so the fixture puts defaults in place before each test, and a test changes them
// before opening the layer when the first drawing matters. Later changes reach the layer in two
// ways: a changed flag or record redraws at once, while the passing of time needs stepped frames.
// OfferBit hands on the enum's value unshifted, because those values are combined with | as masks.
constexpr std::int64_t OfferBit(SystemUnlockType t) {
    return static_cast<std::int64_t>(t);
}

// The server-specific hub, told apart from the plain one by its type.
class ServerHubProbe final : public UI::test::TestMenu {
public:
    ServerHubProbe() = default;
    ServerHubProbe(const ServerHubProbe&) = default;
    PLATFORM_CLONABLE(ServerHubProbe)
};

class AllButtonOffersTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The login parameters are static and would carry a server name or a seven-day variant
        // into the next test, so they are cleared here and again in TearDown.
        App::AppManager::LoginMsgExtraParams.clear();
        // One day since the opening keeps the seven-day button inside its window unless a test
        // moves the date.
        Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - TimeSpan::FromDays(1);
        // An empty table means no event buttons are scheduled unless a test loads its own rows.
        tables.Load<Config::ActivityConfigTable>(R"({"Contents":{}})");
        tables.LoadSample<Config::ActivityPointTable>();
        tables.LoadSample<Config::DailyGiftTable>();
        tables.LoadSample<Config::LimitGiftTable>();
        for (const char* name : {"NewActivityMenu", "NewActivityMenu1", "NewActivityMenu2",
                                 "LimitGiftMenu", "DailyGiftMenu", "FirstCharge",
                                 "ActivityBeginning7Days", "ActivityPoint2", "BigActivityMenu7"})
            ORVEX_MENU(name, UI::test::TestMenu);
        // This one gets a type of its own because the opened hub carries the plain hub's name, so
        // the name cannot tell the two apart.
        ORVEX_MENU("NewActivityMenuKR1", ServerHubProbe);
    }
    void TearDown() override {
        App::AppManager::LoginMsgExtraParams.clear();
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        HubFixture::TearDown();
    }
    // Whole seconds in one-second frames, so long waits stay cheap.
    static void Advance(int seconds) {
        // One frame then counts as a second: waiting 7202 s takes 7202 frames instead of 216060 at
        // 30 per second. The usual length is put back straight after, so Step keeps its short
        // frames elsewhere.
        platform::ui::UiDriver::SetFrameSeconds(1.0f);
        Step(seconds);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
    }
    // False covers both a missing child and an inactive one. Only the object's own switch is read,
    // so a button under a hidden parent can still count as shown.
    static bool Shown(const AllButtonMenuLogic* layer, const char* path) {
        GameObject* o = layer->Child(path);
        return o != nullptr && o->ActiveSelf();
    }
    // Calls the click handler directly without looking at visibility, which lets tests tap a
    // button that is hidden at that moment. The ten frames give the menu time to open.
    static void Tap(const AllButtonMenuLogic* layer, const char* path) {
        GameObject* o = layer->Child(path);
        ASSERT_NE(o, nullptr) << path;
        platform::ui::UiEventListener::Get(o)->onClick.Invoke(o);
        Step(10);
    }
    // The name of the current main-menu group menu's object, closed afterwards; "" when none.
    std::string TakeOpened() {
        // The name is copied before the menu is popped, and the pop leaves the next case with no
        // menu of this one still open.
        UI::MenuBase* menu = Main->CurrentMenu();
        if (menu == nullptr)
            return "";
        std::string name = menu->GetGameObject()->Name();
        Main->unpopMenu(menu, false);
        Step(3);
        return name;
    }
    // Replaces the whole value: a flag not passed is switched off, and 0 switches off all of them.
    static void Flags(std::int64_t flags) { UserData::Instance().SystemUnlock()->SetValue(flags); }
};

TEST_F(AllButtonOffersTest, EventButtonsComeAtTheirStartLeaveAtTheirEndAndOverOnesNeverCome) {
    // Only 7, 8 and 9 get a prefab; the lack of one for 10 is what the log check further down
    // relies on.
    for (int id : {7, 8, 9})
        platform::Resources::RegisterPrefab(
            "PrefabsForUI/ActivityButton" + std::to_string(id),
            [](GameObject& root) { platform::ui::UiTools::AddWidgetCollider(&root); });
    // The windows in the table are written as offsets from the opening, so opening now makes
    // "0.00:10:00" mean ten minutes from here.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now();
    // 7 starts in 10 minutes, 8 runs for 30 s more, 9 is long over, 10 has no button resource.
    tables.Load<Config::ActivityConfigTable>(R"({"Contents":{
        "10":{"StartTime":"0","EndTime":"1"},
        "7":{"StartTime":"0.00:10:00","EndTime":"0.00:20:00"},
        "8":{"StartTime":"0","EndTime":"0.00:00:30"},
        "9":{"StartTime":"2020-01-01 00:00:00","EndTime":"2020-01-02 00:00:00"}}})");
    Flags(OfferBit(SystemUnlockType::ChineseValentine));
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::ActivityRaidParent));
    EXPECT_TRUE(Logged("PrefabsForUI/ActivityButton10"));
    platform::Transform* parent =
        layer->Child(AllButtonMenuLogic::ActivityRaidParent)->GetTransform();
    // Only 8 has a button so far: 7 has not begun, 9 is over and 10 could not be built.
    ASSERT_EQ(parent->ChildCount(), 1);
    GameObject* running = parent->GetChild(0)->GetGameObject();
    EXPECT_TRUE(running->ActiveSelf());

    // 31 s is just past the end of 8. Its object is switched off but stays in the parent, hence
    // the unchanged child count.
    Advance(31);
    EXPECT_FALSE(running->ActiveSelf()) << "hidden at its end";
    EXPECT_EQ(parent->ChildCount(), 1);
    // 31 + 560 = 591 s, nine short of the start of 7 at 600 s; the ten seconds after that bring it
    // to 601.
    Advance(560);
    EXPECT_EQ(parent->ChildCount(), 1) << "not before its start";
    Advance(10);
    ASSERT_EQ(parent->ChildCount(), 2);
    // The new button is child 1 because the hidden one still holds place 0.
    GameObject* later = parent->GetChild(1)->GetGameObject();
    EXPECT_TRUE(later->ActiveSelf());
    platform::ui::UiEventListener::Get(later)->onClick.Invoke(later);
    Step(10);
    EXPECT_EQ(TakeOpened(), "BigActivityMenu7");

    // Clearing the flag hides the whole parent at once, without a frame being stepped.
    Flags(0);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::ActivityRaidParent));
}

TEST_F(AllButtonOffersTest, TheHubButtonOpensTheServersOwnHubOnlyForAPlainServerName) {
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* server;  // nullptr: no "ServerName"
        bool serverOwn;
        bool refused;
    };
    // "KR1" leads to NewActivityMenuKR1. No name and an empty name open the plain hub silently,
    // while a name holding path characters also opens the plain hub but leaves a log line.
    const Case cases[] = {
        {nullptr, false, false}, {"", false, false},   {"KR1", true, false},
        {"../x", false, true},   {"a/b", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server ? c.server : "<none>");
        App::AppManager::LoginMsgExtraParams.clear();
        if (c.server)
            App::AppManager::LoginMsgExtraParams[AllButtonMenuLogic::SERVERNAME] = c.server;
        // Emptied for each case, so that a refusal logged by an earlier one is not counted again.
        Lines.clear();
        Tap(layer, AllButtonMenuLogic::BtnActivity);
        // The type has to be checked while the menu is open, as TakeOpened closes it.
        EXPECT_EQ(dynamic_cast<ServerHubProbe*>(Main->CurrentMenu()) != nullptr, c.serverOwn);
        EXPECT_EQ(TakeOpened(), "NewActivityMenu") << "the server's hub is renamed";
        EXPECT_EQ(Logged("server name refused"), c.refused);
    }
}

TEST_F(AllButtonOffersTest, SevenDaysHidesAtSevenDaysShowsAgainOnAFlagChangeBeforeEightThenStays) {
    // Seven days less three seconds: the limit falls three seconds from now, inside the five that
    // are stepped below.
    Flint::ClientTime::ServerOpenTime =
        Flint::ClientTime::Now() - TimeSpan::FromDays(7) + TimeSpan::FromSeconds(3);
    Flags(OfferBit(SystemUnlockType::SevenCarnival));
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnSevenCarnival));
    EXPECT_EQ(layer->ExpiryEntryCount(), 1u);
    Advance(5);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnSevenCarnival));
    // The entry is used up when it hides the button, so no running check is left to act on it
    // later.
    EXPECT_EQ(layer->ExpiryEntryCount(), 0u);

    // At 7.5 days the button may still be shown by a flag change. The Activity bit is added so
    // that the value really differs from the one already set.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - TimeSpan::FromDays(7.5);
    Flags(OfferBit(SystemUnlockType::SevenCarnival) | OfferBit(SystemUnlockType::Activity));
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnSevenCarnival));
    // Nothing hides it again during this wait, because the redraw after seven days made no new
    // entry.
    Advance(10);
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnSevenCarnival)) << "its entry is gone";
    // Moving the date alone does not redraw; dropping the Activity bit on the next line does, and
    // at eight days the button goes.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - TimeSpan::FromDays(8);
    Flags(OfferBit(SystemUnlockType::SevenCarnival));
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnSevenCarnival));
}

TEST_F(AllButtonOffersTest, TheTovrikSevenDaysFollowsTheRegistrationAndHidesAtEightDays) {
    App::AppManager::LoginMsgExtraParams[AllButtonMenuLogic::BEGINNING7DAY] =
        AllButtonMenuLogic::ACTIVITYPOINT2;
    // Thirty days since the opening is beyond both limits, so the button can only be showing
    // because the registration date is used instead.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - TimeSpan::FromDays(30);
    // Registered eight days less three seconds ago, so five stepped seconds cross the limit.
    UserData::Instance().SetRegisterTime(Flint::ClientTime::Now() - TimeSpan::FromDays(8) +
                                         TimeSpan::FromSeconds(3));
    Flags(OfferBit(SystemUnlockType::SevenCarnival));
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnSevenCarnival)) << "7.99 days registered";
    Advance(5);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnSevenCarnival));
    EXPECT_EQ(layer->ExpiryEntryCount(), 0u);
}

TEST_F(AllButtonOffersTest, TheSevenDayClickOpensByTheLoginVariant) {
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* variant;  // nullptr: no "Beginning7Day"
        const char* opened;
        bool redPointHidden;
    };
    // No variant and the plain variant behave alike. The second opens its own menu and keeps the
    // red point, and an unknown one opens nothing, for which TakeOpened gives "".
    const Case cases[] = {
        {nullptr, "ActivityBeginning7Days", true},
        {"ActivityBeginning7Days", "ActivityBeginning7Days", true},
        {"ActivityPoint2", "ActivityPoint2", false},
        {"Other", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant ? c.variant : "<none>");
        App::AppManager::LoginMsgExtraParams.clear();
        if (c.variant)
            App::AppManager::LoginMsgExtraParams[AllButtonMenuLogic::BEGINNING7DAY] = c.variant;
        // Lit again before each tap, since a previous case may have put it out.
        layer->Child(AllButtonMenuLogic::SevenCarnivalRedPoint)->SetActive(true);
        Tap(layer, AllButtonMenuLogic::BtnSevenCarnival);
        EXPECT_EQ(TakeOpened(), c.opened);
        EXPECT_EQ(!Shown(layer, AllButtonMenuLogic::SevenCarnivalRedPoint), c.redPointHidden);
    }
}

TEST_F(AllButtonOffersTest, ActivityImagesExpireOnTheFirstChargeAndTheFifthAddsAnEntryPerCall) {
    // Six days leaves the fifth image one day short of its limit, so it is not expired but gets
    // watched.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - TimeSpan::FromDays(6);
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    GameObject* image = GameObject::Create("image");
    // The layer may hold entries of its own after opening, so the count is compared with this
    // starting value.
    const std::size_t before = layer->ExpiryEntryCount();
    // The same image asked about twice is entered twice; repeated calls are not merged.
    EXPECT_FALSE(layer->IsActivityExpired("main_activity5", image));
    EXPECT_FALSE(layer->IsActivityExpired("main_activity5", image));
    EXPECT_EQ(layer->ExpiryEntryCount(), before + 2);
    EXPECT_FALSE(layer->IsActivityExpired("main_activity3", image));
    // Collecting the first charge expires the third image only; the second and an empty name stay
    // unexpired.
    UserData::Instance().FirstChargeRewardGet()->SetValue(true);
    EXPECT_TRUE(layer->IsActivityExpired("main_activity3", image));
    EXPECT_FALSE(layer->IsActivityExpired("main_activity2", image));
    EXPECT_FALSE(layer->IsActivityExpired("", image));
    // Once the limit is reached the answer is true straight away and no further entry is made.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - TimeSpan::FromDays(7);
    EXPECT_TRUE(layer->IsActivityExpired("main_activity5", image));
    EXPECT_EQ(layer->ExpiryEntryCount(), before + 2);
    // The running check now finds the entries past seven days, hides the image and drops them all,
    // so the count ends at 0 and not at its starting value.
    Advance(2);
    EXPECT_FALSE(image->ActiveSelf()) << "the running check hides the image";
    EXPECT_EQ(layer->ExpiryEntryCount(), 0u);
}

TEST_F(AllButtonOffersTest,
       TheLimitedGiftShowsOnANewOfferWithActivityAndHidesWithinASecondOfTheLast) {
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    auto gift = std::make_shared<Data::LimitGiftData>();
    gift->SetKey(5);
    gift->SetUnlockTime(Flint::ClientTime::Now());
    UserData::Instance().LimitGifts()->Add(gift);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnLimitGift)) << "no Activity flag";
    Flags(OfferBit(SystemUnlockType::Activity));
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnLimitGift));
    // Being bought is noticed by the layer's check each second rather than at once, so a second is
    // stepped before looking.
    gift->IsBought()->SetValue(true);
    Advance(1);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnLimitGift));

    // A new offer under the same key 5 has its own bought mark, so the earlier purchase does not
    // hold it back.
    auto second = std::make_shared<Data::LimitGiftData>();
    second->SetKey(5);
    second->SetUnlockTime(Flint::ClientTime::Now());
    UserData::Instance().LimitGifts()->Add(second);
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnLimitGift)) << "at once on the addition";
    // 7202 s, two seconds beyond the 120 minutes this offer lasts.
    Advance(120 * 60 + 2);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnLimitGift)) << "past its minutes";
    // An on-sale entry counts too, until its end.
    auto sale = std::make_shared<Data::OnsaleGiftData>();
    auto entry = std::make_shared<Data::OnsaleGiftEntryData>();
    entry->SetStartTime(Flint::ClientTime::Now() - TimeSpan::FromSeconds(1));
    entry->SetEndTime(Flint::ClientTime::Now() + TimeSpan::FromSeconds(2));
    sale->SetGifts({entry});
    UserData::Instance().OnsaleGifts()->Add(sale);
    // The redraw is asked for directly after the sale is added, then three seconds are enough to
    // pass its end two seconds away.
    layer->RefreshLimitGift();
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnLimitGift));
    Advance(3);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnLimitGift));
    Tap(layer, AllButtonMenuLogic::BtnLimitGift);
    EXPECT_EQ(TakeOpened(), "LimitGiftMenu");
}

TEST_F(AllButtonOffersTest, TheDailyGiftCountsDaysFromTheOpeningDatesMidnight) {
    // Day 1 is always on offer, day 2 never; the opening was at 05:00.
    tables.Load<Config::DailyGiftTable>(R"({"Contents":{
        "1":{"StartTime":"0","EndTime":"3650"},
        "2":{"StartTime":"3000","EndTime":"3001"}}})");
    // A whole date some days back, so that the times set below fall on known calendar days.
    const DateTime midnight = DateTime::UtcNow().Date() - TimeSpan::FromDays(3);
    Flint::ClientTime::ServerOpenTime = midnight + TimeSpan::FromHours(5);
    // 23:59:30 on the opening date is only 18 h 59 min 30 s after the opening. Counting in full
    // 24-hour spans would therefore still give day 1 after the next minute, while counting by
    // dates gives day 2.
    Flint::ClientTime::setTime(midnight + TimeSpan::FromHours(24) - TimeSpan::FromSeconds(30));
    Flags(OfferBit(SystemUnlockType::DailyGift));
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnDailyGift)) << "23:59:30 in: day 1";
    // The clock reaches 00:00:32 of the next date, and 62 s is long enough for a timer that looks
    // once a minute to have run.
    Advance(62);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnDailyGift)) << "the minute timer: day 2";
    Flags(0);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnDailyGift));
    Tap(layer, AllButtonMenuLogic::BtnDailyGift);
    EXPECT_EQ(TakeOpened(), "DailyGiftMenu");
}

TEST_F(AllButtonOffersTest, TheFirstChargeButtonNeedsActivityAndHidesOnceCollected) {
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnOnLineReward));
    Flags(OfferBit(SystemUnlockType::Activity));
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnOnLineReward));
    EXPECT_TRUE(Shown(layer, AllButtonMenuLogic::BtnActivity));
    // The button goes without a stepped frame, so it follows the record's change and not a timer.
    // The tap that follows works on the hidden button.
    UserData::Instance().FirstChargeRewardGet()->SetValue(true);
    EXPECT_FALSE(Shown(layer, AllButtonMenuLogic::BtnOnLineReward));
    Tap(layer, AllButtonMenuLogic::BtnOnLineReward);
    EXPECT_EQ(TakeOpened(), "FirstCharge");
}

}  // namespace
}  // namespace Orvex::Hub::Test
