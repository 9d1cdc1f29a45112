// The pool settings file (the client's and the local server's copies agree; a file missing a pool
// is refused naming it), the shared pool rules (offered pools, red points, the ten-draw discount and
// its Tovrik schedule, count and countdown texts), and the friend panel's and cards' texts.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "DataStructs/UserData.pb.h"
#include "DrawFixture.h"
#include "app/AppManager.h"
#include "data/shop/DrawActivityTable.h"
#include "data/shop/DrawPoolRules.h"
#include "data/shop/DrawPoolSettings.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/shop/draw/DrawPoolOffers.h"
#include "features/shop/draw/DrawPoolPanels.h"
#include "features/shop/draw/DrawUI.h"
#include "features/shop/draw/SelectDrawPoolMenu.h"
#include "state/model/ItemData.h"
#include "framework/ClientTime.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/io/Files.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "support/CheckoutPaths.h"

namespace Orvex::Draw::test {
namespace {

using Data::UserData;
using platform::DateTime;
using platform::TimeSpan;
namespace Rules = DrawPoolRules;

// Noon UTC, fixed so that every elapsed time below is exact. It lies outside the January 2026
// activity sample that one test loads, so no activity from that table runs at this moment.
const DateTime kNow(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc);

// Reads the client's copy from the source checkout, so the tests run on the shipped settings and a
// change to that file can change their results.
std::string Asset() {
    return platform::Files::ReadAllText(::TestSupport::SourceDir() +
                                        "/assets/Resources/ScriptableObjects/DrawPools.json");
}

TEST(DrawPoolSettingsTest, TheServersCopyIsTheClientsAndAMissingPoolIsNamed) {
    // The two copies are compared as text, so even a difference in whitespace or key order fails
    // here. An edit to one file has to be made to the other as well.
    EXPECT_EQ(Asset(), platform::Files::ReadAllText(::TestSupport::SourceDir() +
                                                    "/tools/devserver/data/DrawPools.json"));
    const DrawPoolSettings settings = DrawPoolSettings::Parse(Asset());
    ASSERT_NE(settings.Find(1), nullptr);
    EXPECT_EQ(settings.Find(1)->Kind, DrawPanelKind::Main);
    EXPECT_EQ(settings.Find(9)->DrawTicketId, 300008u);

    // Each entry pairs a text with a fragment its error must contain. The first lists pools 1, 2
    // and 4, and the message has to name 3, the gap, not merely report that the file is
    // incomplete.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"Pools": [{"PoolId": 1, "Kind": "Main"}, {"PoolId": 2, "Kind": "Friend"},
            {"PoolId": 4, "Kind": "FirstSpecial"}]})",
         "pool 3 is missing"},
        {"<html>", "not JSON"},
        {R"({"Pools": [{"PoolId": 1, "Kind": "Odd"}]})", "unknown panel kind \"Odd\""},
    };
    for (const auto& [text, error] : bad) {
        try {
            // Reaching the next line means the text was accepted, which is recorded as a failure
            // while the loop goes on to the remaining texts. An exception not derived from
            // std::runtime_error would escape the catch and end the test.
            DrawPoolSettings::Parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
    }
}

TEST(DrawPoolRulesTest, TheTenDrawDiscountAndItsTovrikSchedule) {
    struct Case {
        bool Tovrik;
        int Count;
        double Hours;
        bool Discount;
        int Price;
    };
    // Count is the number of ten-draws already made, so 0 prices the first. Without the schedule,
    // that first one costs 700 for a day and everything else 1400. With it, counts 0 to 4 cost
    // 700, 840, 840, 1120 and 1120 for two days. The pairs 23/25 and 47/49 hours stand on either
    // side of each limit.
    const Case cases[] = {
        {false, 0, 23, true, 700},  {false, 0, 25, false, 1400}, {false, 1, 1, false, 1400},
        {true, 0, 1, true, 700},    {true, 1, 47, true, 840},    {true, 2, 1, true, 840},
        {true, 3, 1, true, 1120},   {true, 4, 1, true, 1120},    {true, 5, 1, false, 1400},
        {true, 0, 49, false, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Tovrik) + " " + std::to_string(c.Count) + " " +
                     std::to_string(c.Hours));
        // The unlock is worked back from kNow, and both times are passed to the rules, so the
        // result doesn't depend on a running clock. For example, Hours = 47 leaves one hour of the
        // two-day schedule.
        const DateTime unlock = kNow - TimeSpan::FromHours(c.Hours);
        EXPECT_EQ(Rules::HaveDiscount(c.Tovrik, c.Count, unlock, kNow), c.Discount);
        EXPECT_EQ(Rules::TenDrawCost(c.Count, c.Tovrik, unlock, kNow), c.Price);
    }
    // A count below zero gets the full price instead of reaching into the schedule.
    EXPECT_EQ(Rules::GetCostByTime(-1, true), 1400);
    // Here kNow plays the unlock time: the schedule ends exactly two days after it.
    EXPECT_EQ(Rules::DiscountEnd(true, kNow), kNow.AddDays(2));
}

TEST(DrawPoolRulesTest, CountsAndCountdownTexts) {
    EXPECT_EQ(Rules::TicketText(99), "99");
    EXPECT_EQ(Rules::TicketText(100), "99+");
    // The day field is unpadded and is written even when it is zero, while hours, minutes and
    // seconds take two digits. A negative span loses the day field altogether and reads as plain
    // zeros.
    EXPECT_EQ(Rules::DaysText(TimeSpan::FromHours(5)), "0:05:00:00");
    EXPECT_EQ(Rules::DaysText(TimeSpan(2, 3, 4, 5)), "2:03:04:05");
    EXPECT_EQ(Rules::DaysText(TimeSpan::FromSeconds(-1)), "00:00:00");
    // One draw takes 30 points, rounded down and held between 1 and 10: 59 gives 1, 89 gives 2,
    // and 900 would give 30 but stops at 10. Zero points still give 1, so the panel has a next
    // draw to announce even when it can't be paid for.
    for (const auto& [points, draws] :
         {std::pair{0, 1}, {59, 1}, {60, 2}, {89, 2}, {300, 10}, {900, 10}})
        EXPECT_EQ(Rules::FriendDraws(points), draws) << points;
}

// Runs the rules and the panels against the shared UserData and client clock. Tests set that state
// first, then build a panel with Make and call Init on it. Values changed afterwards reach the
// panel through the model, while a moved clock shows up through a ticker's step or an explicit
// redraw.
class DrawPanelsTest : public DrawUiTest {
protected:
    void SetUp() override {
        DrawUiTest::SetUp();
        Flint::ClientTime::setTime(kNow);
        settings = DrawPoolSettings::Parse(Asset());
    }
    // The login parameters are static and would carry the "Tovrik" server name into later tests.
    // Clearing them here covers a test that stops before its own clean-up.
    void TearDown() override {
        App::AppManager::LoginMsgExtraParams.clear();
        DrawUiTest::TearDown();
    }
    // Writes through the item's Count value, which a panel already on screen follows: the friend
    // panel's texts change after this call without another Init.
    static void SetItem(std::uint32_t id, std::int64_t count) {
        UserData::Instance().GetItemSafely(id)->Count()->SetValue(count);
    }
    // The pool must be in the settings, since the result of Find is dereferenced unchecked. The
    // panel comes back without Init having been called, which leaves the caller free to set up
    // user data first.
    platform::GameObject* Make(std::uint32_t poolId) {
        return DrawLayouts::PoolPanelTemplate(*settings.Find(poolId))->Instantiate(Screen);
    }

    DrawPoolSettings settings;
};

TEST_F(DrawPanelsTest, RedPointsAndOfferedPools) {
    UserData& user = UserData::Instance();
    user.DailyFreeFriendDrawCount()->SetValue(1);
    SetItem(100018, 95);
    SetItem(108001, 2);
    SetItem(108003, 1);
    // The free friend draw is worth three summons and 95 points pay for three more (95 / 30,
    // rounded down), which makes 6. Pool 1 adds its two kinds of ticket, 2 + 1 = 3.
    EXPECT_EQ(Rules::CalculateRedPointCount(2), 6);
    EXPECT_EQ(Rules::CalculateRedPointCount(1), 3);
    EXPECT_EQ(Rules::CalculateRedPointCount(5), 0);

    user.SetDrawUnlockTime(kNow - TimeSpan::FromHours(23));
    EXPECT_TRUE(Rules::PoolEnabled(4));
    user.GetDrawCountSafely(4)->set_totaltenconsecutivelydrawcount(1);
    EXPECT_FALSE(Rules::PoolEnabled(4)) << "gone after its first ten-draw";
    // The count goes back to zero before the unlock is moved, so that the next refusal can come
    // from the elapsed day alone.
    user.GetDrawCountSafely(4)->set_totaltenconsecutivelydrawcount(0);
    user.SetDrawUnlockTime(kNow - TimeSpan::FromHours(25));
    EXPECT_FALSE(Rules::PoolEnabled(4)) << "gone after a day";
    // At the same 25 hours pool 3 is still offered, so the one-day limit doesn't apply to every
    // pool.
    EXPECT_TRUE(Rules::PoolEnabled(3));
}

TEST_F(DrawPanelsTest, TheFriendPanelAnnouncesItsNextDraw) {
    platform::GameObject* panel = Make(2);
    panel->GetComponent<IDrawUI>()->Init(nullptr);
    auto text = [&](const char* name) {
        return panel->Find(name)->GetComponent<platform::ui::UiLabel>()->Text();
    };
    struct Case {
        int Free;
        std::int64_t Points;
        const char* Draws;
        const char* Cost;
        const char* Reward;
    };
    // A null Cost means the cost must be hidden. Cost and reward follow the number of draws at 30
    // and 50 each: 60 points give 2 draws, "60" and "x100". In the last case the free draw goes
    // ahead of 300 points, announcing its three summons and 3 x 50 = 150.
    for (const Case& c :
         {Case{0, 0, "召唤1次", "30", "x50"}, Case{0, 59, "召唤1次", "30", "x50"},
          Case{0, 60, "召唤2次", "60", "x100"}, Case{0, 89, "召唤2次", "60", "x100"},
          Case{0, 300, "召唤10次", "300", "x500"}, Case{1, 300, "免费召唤3次", nullptr, "x150"}}) {
        SCOPED_TRACE(c.Points);
        UserData::Instance().DailyFreeFriendDrawCount()->SetValue(c.Free);
        SetItem(100018, c.Points);
        EXPECT_EQ(text(DrawPanelParts::DrawCount), c.Draws);
        EXPECT_EQ(Shown(panel->Find(DrawPanelParts::Cost)), c.Cost != nullptr);
        // Each count of friendship points reads beside their icon, the cost's only with the cost.
        for (const char* count : {DrawPanelParts::CoinCount, DrawPanelParts::Cost}) {
            const platform::GameObject* icon = panel->Find(count)->Find("Icon");
            ASSERT_NE(icon, nullptr) << count;
            EXPECT_EQ(icon->ActiveInHierarchy(), panel->Find(count)->ActiveInHierarchy()) << count;
            EXPECT_EQ(icon->GetComponent<platform::ui::UiSprite>()->SpriteName(),
                      "icon_friend_coin");
        }
        if (c.Cost) {
            EXPECT_EQ(text(DrawPanelParts::Cost), c.Cost);
        }
        EXPECT_EQ(text(DrawPanelParts::RewardCount), c.Reward);
    }
    // 29 points and no free draw: the bar, nothing sent.
    UserData::Instance().DailyFreeFriendDrawCount()->SetValue(0);
    // The last case above left a free draw and 300 points, so both are replaced. 29 is one short
    // of the price of a single draw.
    SetItem(100018, 29);
    panel->GetComponent<FriendDrawUI>()->OnDrawClicked(nullptr);
    EXPECT_EQ(BarText(), "友情点不足");
    EXPECT_TRUE(Shown(panel));
}

TEST_F(DrawPanelsTest, ExpiryCountdownsReadTotalHoursAndZeroPastTheirEnd) {
    platform::GameObject* panel = Make(5);
    auto* base = panel->GetComponent<NormalDrawUI>();
    base->Init(nullptr);
    auto* timer = panel->Find(DrawPanelParts::Timer)->GetComponent<platform::ui::UiLabel>();
    // Hours aren't split into days here: 30 hours read "30:00:00", unlike the day field that
    // DaysText writes.
    base->SetExpireTime(kNow + TimeSpan::FromHours(30));
    EXPECT_EQ(timer->Text(), "30:00:00");
    base->SetExpireTime(kNow - TimeSpan::FromSeconds(1));
    EXPECT_EQ(timer->Text(), "00:00:00");

    // Set ahead of now, the ticker counts down and keeps writing past the end.
    base->SetExpireTime(Flint::ClientTime::Now() + TimeSpan::FromSeconds(1.5));
    // The 1.5 seconds left are cut down to whole seconds, not rounded up to 2.
    EXPECT_EQ(timer->Text(), "00:00:01");
    StepSeconds(1.1f);
    EXPECT_EQ(timer->Text(), "00:00:00");
    StepSeconds(1.0f);
    // The text already reads zero, so another tick would leave no trace. Blanking the label makes
    // the next write visible.
    timer->SetText("");
    StepSeconds(1.0f);
    EXPECT_EQ(timer->Text(), "00:00:00") << "still ticking after the end";
}

TEST_F(DrawPanelsTest, TheDiscountBadgeShowsItsCountsSpriteAndEndsOnceAtZero) {
    UserData& user = UserData::Instance();
    // One earlier draw puts the account past its first, which is free and would otherwise compete
    // with the discount for what the panel shows.
    user.TotalDrawCount()->SetValue(1);
    auto text = [](platform::GameObject* panel, const char* name) {
        return panel->Find(name)->GetComponent<platform::ui::UiLabel>()->Text();
    };
    auto sprites = [](platform::GameObject* panel, const char* group) {
        std::vector<platform::GameObject*> all;
        // The children's order matters to the callers: position n is the sprite for the ten-draw
        // made after n earlier ones, hence at(0) for the first and at(2) for the third.
        for (platform::Transform* t : panel->Find(group)->GetTransform()->Children())
            all.push_back(t->GetGameObject());
        return all;
    };

    // A template without standard sprites: none shown, the rest of the badge is.
    user.SetDrawUnlockTime(kNow - TimeSpan::FromHours(23));
    // A copy, so that removing the standard sprites leaves the fixture's settings as they were for
    // the panels Make builds later.
    DrawPoolSetting bare = *settings.Find(1);
    bare.DiscountSprites = 0;
    platform::GameObject* plain = DrawLayouts::PoolPanelTemplate(bare)->Instantiate(Screen);
    plain->GetComponent<IDrawUI>()->Init(nullptr);
    EXPECT_TRUE(Shown(plain->Find(DrawUIParts::Discount)));
    EXPECT_EQ(text(plain, DrawUIParts::DiscountPrice), "700");
    EXPECT_EQ(text(plain, DrawUIParts::DiscountTime), "01:00:00");
    for (const char* group : {DrawUIParts::DiscountSprites, DrawUIParts::DiscountSpritesTap}) {
        for (platform::GameObject* sprite : sprites(plain, group))
            EXPECT_FALSE(Shown(sprite)) << group;
    }
    platform::GameObject::Destroy(plain);

    // Tovrik, third ten-draw at 47 hours: its schedule's sprite, 840 and the hour left.
    App::AppManager::LoginMsgExtraParams["ServerName"] = "Tovrik";
    // 47 hours is past the ordinary one-day discount but inside the two-day schedule, so a price
    // of 840 can come only from the schedule.
    user.SetDrawUnlockTime(kNow - TimeSpan::FromHours(47));
    user.GetDrawCountSafely(1)->set_totaltenconsecutivelydrawcount(2);
    platform::GameObject* tovrik = Make(1);
    tovrik->GetComponent<IDrawUI>()->Init(nullptr);
    EXPECT_EQ(text(tovrik, DrawUIParts::DiscountPrice), "840");
    EXPECT_EQ(text(tovrik, DrawUIParts::DiscountTime), "01:00:00");
    EXPECT_TRUE(Shown(sprites(tovrik, DrawUIParts::DiscountSpritesTap).at(2)));
    platform::GameObject::Destroy(tovrik);
    // The rest of the test needs the ordinary one-day discount on a first ten-draw, so both the
    // server name and the count are put back.
    App::AppManager::LoginMsgExtraParams.clear();
    user.GetDrawCountSafely(1)->set_totaltenconsecutivelydrawcount(0);

    // A second and a half before the end: the ticker counts, and at zero redraws once and stops.
    user.SetDrawUnlockTime(Flint::ClientTime::Now() - TimeSpan::FromDays(1) +
                           TimeSpan::FromSeconds(1.5));
    // The unlock now lies 1.5 seconds short of a day back. The steps below add up to 1.1 and then
    // 2.1 seconds, one stop on each side of the end.
    platform::GameObject* panel = Make(1);
    panel->GetComponent<IDrawUI>()->Init(nullptr);
    platform::GameObject* sprite = sprites(panel, DrawUIParts::DiscountSprites).at(0);
    EXPECT_TRUE(Shown(sprite));
    // The discount and the month card's badge take turns in the panel: this one stays hidden until
    // the discount runs out.
    EXPECT_FALSE(Shown(panel->Find(DrawUIParts::MonthCard)));
    sprite->SetActive(false);  // a redraw would show it again
    StepSeconds(1.1f);
    EXPECT_EQ(text(panel, DrawUIParts::DiscountTime), "00:00:00");
    EXPECT_FALSE(Shown(sprite)) << "half a second left: a tick, no redraw";
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown(panel->Find(DrawUIParts::Discount)));
    EXPECT_TRUE(Shown(panel->Find(DrawUIParts::MonthCard)));
    // Hidden by hand as a marker: a further redraw at zero would bring the badge back during the
    // next two seconds.
    panel->Find(DrawUIParts::MonthCard)->SetActive(false);
    StepSeconds(2.0f);
    EXPECT_FALSE(Shown(panel->Find(DrawUIParts::MonthCard))) << "the ticker stopped";
}

TEST_F(DrawPanelsTest, TheActivityBarCountsDrawsBeforeTheLegend) {
    Tables.LoadSample<Config::DrawActivityTable>();  // January 2026
    // The clock has to be inside the activity before Init, because the panel decides what to show
    // when it is first drawn.
    Flint::ClientTime::setTime(DateTime(2026, 1, 15, 12, 0, 0, platform::DateTimeKind::Utc));
    UserData& user = UserData::Instance();
    user.TotalDrawCount()->SetValue(1);
    // The bar fills against 200 draws: 37 / 200 = 0.185. The bar keeps that fraction while the
    // label rounds 18.5 up to "19%", so the two are checked separately.
    user.DrawCountBeforeLegendInActivity()->SetValue(37);
    platform::GameObject* panel = Make(1);
    panel->GetComponent<IDrawUI>()->Init(nullptr);
    EXPECT_TRUE(Shown(panel->Find(DrawUIParts::ActivityProgress)));
    EXPECT_FALSE(Shown(panel->Find(DrawUIParts::MonthCard)));
    EXPECT_EQ(panel->Find(DrawUIParts::ActivityProgressLabel)
                  ->GetComponent<platform::ui::UiLabel>()
                  ->Text(),
              "19%");
    EXPECT_FLOAT_EQ(panel->Find(DrawUIParts::ActivityProgressBar)
                        ->GetComponent<platform::ui::UiProgressBar>()
                        ->Value(),
                    0.185f);
    // No redraw is asked for: setting the value is enough for the open panel to drop the bar.
    user.HaveDrawTargetLegendInActivity()->SetValue(true);
    EXPECT_FALSE(Shown(panel->Find(DrawUIParts::ActivityProgress)));

    // No activity running: the month card's badge.
    Flint::ClientTime::setTime(kNow);
    // Called directly to have the badges drawn again for the new time.
    panel->GetComponent<DrawUI>()->ShowConsume(0);
    EXPECT_FALSE(Shown(panel->Find(DrawUIParts::ActivityProgress)));
    EXPECT_TRUE(Shown(panel->Find(DrawUIParts::MonthCard)));
}

TEST_F(DrawPanelsTest, CardsCountDownUnpadded) {
    // The argument carries only a type. It is a null pointer that is never dereferenced, and Card
    // is taken from its declared type.
    auto make = [&](auto* tag) {
        using Card = std::remove_pointer_t<decltype(tag)>;
        platform::GameObject* go = platform::GameObject::Create("Card", Screen);
        // The label is added before the card's Init runs, so that the countdown has somewhere to
        // be written. The caller gets the label back to read that text.
        auto* label = platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(go, "Timer");
        go->AddComponent<Card>()->Init(nullptr);
        return label;
    };
    UserData& user = UserData::Instance();
    // 18.5 hours into the day leaves 5.5, written "5:30:0" with a single zero for the seconds.
    // Past the end, the card shows the fixed, padded "00:00:00" instead.
    user.SetDrawUnlockTime(kNow - TimeSpan::FromHours(18.5));
    EXPECT_EQ(make(static_cast<FirstPoolSelector*>(nullptr))->Text(), "5:30:0");
    user.SetDrawUnlockTime(kNow - TimeSpan::FromHours(25));
    EXPECT_EQ(make(static_cast<FirstPoolSelector*>(nullptr))->Text(), "00:00:00");
    // 10.5 days after opening, 3.5 remain until day 14, giving "3:12:0:0". At exactly 14 days the
    // next period has begun, so the card reads a full seven days and not zero.
    Flint::ClientTime::ServerOpenTime = kNow - TimeSpan::FromHours(10.5 * 24);
    EXPECT_EQ(make(static_cast<ActivityPoolSelector*>(nullptr))->Text(), "3:12:0:0");
    Flint::ClientTime::ServerOpenTime = kNow - TimeSpan::FromDays(14);
    EXPECT_EQ(make(static_cast<ActivityPoolSelector*>(nullptr))->Text(), "7:0:0:0");
    // The opening time is static and outlives the test, so it goes back to the default value.
    Flint::ClientTime::ServerOpenTime = DateTime();
}

}  // namespace
}  // namespace Orvex::Draw::test
