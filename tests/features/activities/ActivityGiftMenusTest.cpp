// The daily gift, the ten-day gift and the online gift against the local server: what each shows for the stored
// state, the claims stored by the server, and the online gift's wait on a stepped clock.
#include <gtest/gtest.h>

#include "SteppedClockServer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/activities/OnlineGiftDay.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/DailyGiftTable.h"
#include "data/activities/SignInRewardTables.h"
#include "features/activities/ActivityDailyGiftLogic.h"
#include "features/activities/OnlineGiftMenuLogic.h"
#include "features/activities/VipMenu2Logic.h"
#include "net/ReplyWait.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "state/records/DailyGiftData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Activities::test {
namespace {

using platform::DateTime;
using platform::GameObject;
using platform::TimeSpan;

std::string LabelOf(const GameObject* go, const char* path = nullptr) {
    const GameObject* at = path ? go->Find(path) : go;
    const auto* label = at ? at->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label ? label->Text() : "<none>";
}

// The "count" texts of a grid's cells, in order.
std::vector<std::string> Counts(const GameObject* grid) {
    std::vector<std::string> out;
    for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i)
        out.push_back(LabelOf(grid->GetTransform()->GetChild(i)->GetGameObject(), "count"));
    return out;
}

// Splits a time into the whole seconds and nanoseconds of a protobuf timestamp. A tick is 100 ns,
// so half a second left over is 5,000,000 ticks and becomes 500,000,000 nanos; the remainder stays
// below one second, so the cast to 32 bits can't overflow. The time must not lie before the Unix
// epoch, or both parts turn negative.
template <class Timestamp>
void Stamp(Timestamp& stamp, DateTime at) {
    const std::int64_t ticks = (at - DateTime::UnixEpoch()).Ticks();
    stamp.set_seconds(ticks / TimeSpan::TicksPerSecond);
    stamp.set_nanos(static_cast<std::int32_t>(ticks % TimeSpan::TicksPerSecond * 100));
}

class GiftMenus : public SteppedClockServer {
protected:
    void SetUp() override {
        SteppedClockServer::SetUp();
        rows.LoadSample<Config::OnlineRewardTable>();
        rows.LoadSample<Config::DailyGiftTable>();
        // This flag is static and outlives a test. It is cleared before and after each one, so a
        // true value seen in a test was set during that test.
        Config::OnlineGiftDay::SetCanGetReward(false);
    }
    void TearDown() override {
        SteppedClockServer::TearDown();
        Config::OnlineGiftDay::SetCanGetReward(false);
    }
};

TEST_F(GiftMenus, TheTenDayMenuShowsTodayAndTomorrowForTheStoredDays) {
    struct Case {
        std::uint32_t stored;
        std::vector<std::string> today, tomorrow;
        bool none, claimed;
    };
    // The stored value is the number of days claimed, with kClaimedToday added as a flag. Stored 0
    // shows day 1 (x400) and day 2 (x500); 9 shows the last day and an empty second grid with the
    // "none" tip; 10 leaves both grids empty. With the flag set, 3 shows days 3 and 4 rather than
    // 4 and 5.
    const Case cases[] = {
        {0, {"x400"}, {"x500"}, false, false},
        {9, {"x600"}, {}, true, false},
        {10, {}, {}, true, false},
        // Claimed today: the day just claimed stays on show, the button grey.
        {3 | VipMenu2Logic::kClaimedToday, {"x400"}, {"x400"}, false, true},
        {10 | VipMenu2Logic::kClaimedToday, {"x600"}, {}, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The running number gives each case its own sign-in name, ten-day-0 to ten-day-4, with
        // its own stored value.
        SignIn("ten-day-" + std::to_string(n++),
               [&](Data::CharacterDataProto& r) { r.set_tovriktesttenday(c.stored); });
        auto* menu = Open<VipMenu2Logic>("VipMenu2");
        ASSERT_NE(menu, nullptr) << c.stored;
        EXPECT_EQ(Counts(menu->_grid.Get()), c.today) << c.stored;
        EXPECT_EQ(Counts(menu->_grid2.Get()), c.tomorrow) << c.stored;
        EXPECT_EQ(Shown(menu->_tip_None.Get()), c.none) << c.stored;
        EXPECT_FALSE(Shown(menu->_itemPref.Get()));
        // The comparison itself is the value under test, so this checks both ways: text 10300 must
        // be on the button after today's claim and must be absent otherwise.
        EXPECT_EQ(LabelOf(menu->_btnGet.Get(), "txt") ==
                      UI::TranslationManager::GetTransResultById(10300),
                  c.claimed)
            << c.stored;
        // The menu gets half a second to go away before the next case signs in and opens the same
        // menu again.
        menu->unpopMe();
        Seconds(0.5f);
    }
}

TEST_F(GiftMenus, TheTenDayClaimIsStoredShownAndClosesTheMenu) {
    // One day is claimed already, so this claim is for day 2, the x500 that the menu test shows as
    // tomorrow's gift for a stored 0.
    SignIn("ten-day-claim", [](Data::CharacterDataProto& r) { r.set_tovriktesttenday(1); });
    auto& user = Data::UserData::Instance();
    const std::int64_t diamonds = user.GetItemCount(100003);
    auto* menu = Open<VipMenu2Logic>("VipMenu2");
    ASSERT_NE(menu, nullptr);
    // The claim closes the menu, which may destroy it while frames run. The wait therefore reads
    // it through a weak reference and accepts either a menu that is gone or one marked as unpoped;
    // the raw pointer must not be used after the click.
    platform::WeakRef<VipMenu2Logic> held = menu;
    Click(menu->_btnGet.Get());
    ASSERT_TRUE(StepUntil([&] { return !held || held->_isUnpoped; }));
    // The day count goes from 1 to 2 and gains the flag, in the client's data as well as in the
    // record kept by the server.
    EXPECT_EQ(user.TovrikTestTenDay()->Value(), 2u | VipMenu2Logic::kClaimedToday);
    EXPECT_EQ(Stored().tovriktesttenday(), 2u | VipMenu2Logic::kClaimedToday);
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 500);
    // Stops the test here when no reward was shown, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(shown->rewards.empty());
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100003, 500}}));

    // A second claim today is refused by the server and changes nothing.
    Seconds(0.5f);
    menu = Open<VipMenu2Logic>("VipMenu2");
    ASSERT_NE(menu, nullptr);
    held = menu;
    Click(menu->_btnGet.Get());
    // A refusal leaves the menu open: wait for the reply, not for the menu to close.
    ASSERT_TRUE(StepUntil([] { return !Net::ReplyWait::Pending(); }));
    Seconds(0.5f);
    // The count is still 2 and not 3, and the diamonds still include the 500 only once.
    EXPECT_EQ(Stored().tovriktesttenday(), 2u | VipMenu2Logic::kClaimedToday);
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 500);
}

TEST_F(GiftMenus, TheOnlineGiftCountsDownThenClaimsWhatTheServerGrants) {
    // Day 1's second entry: 5 minutes after the first gift, two rewards (200 gold, 5 diamonds).
    SignIn("online-gift", [&](Data::CharacterDataProto& r) {
        // Registered two hours ago, in whole seconds, which makes this the player's first day, as
        // the check after the sign-in confirms.
        r.mutable_registertime()->set_seconds(
            (DeviceNow() - DateTime::UnixEpoch() - TimeSpan::FromHours(2)).Ticks() /
            TimeSpan::TicksPerSecond);
        // The count of gifts taken is also the zero-based index of the next entry, so 1 picks the
        // second entry of the day.
        r.set_onlinerewardcount(1);
        // 4 minutes 29.5 seconds waited: 30 s left once the opening's frames have run.
        Stamp(*r.mutable_lastonlinerewardtime(), DeviceNow() - TimeSpan::FromSeconds(269.5));
    });
    EXPECT_EQ(OnlineGiftMenuLogic::GetOnlineRewardDay(), 1);
    auto& user = Data::UserData::Instance();
    const std::int64_t gold = user.GetItemCount(100001);
    auto* menu = Open<OnlineGiftMenuLogic>("ActivityOnlineGift");
    ASSERT_NE(menu, nullptr);
    platform::WeakRef<OnlineGiftMenuLogic> held = menu;
    EXPECT_EQ(LabelOf(menu->_countDown.Get()), "00:30");
    EXPECT_TRUE(Shown(menu->_canGet.Get()));
    EXPECT_TRUE(Shown(menu->btnSure.Get()));
    EXPECT_FALSE(Shown(menu->btnGet.Get()));
    // The menu has three reward slots and the entry has two rewards, so the third slot must be
    // hidden. The size is asserted first because the slots are indexed directly below.
    ASSERT_EQ(menu->OnlineRewardItem.size(), 3u);
    EXPECT_TRUE(Shown(menu->OnlineRewardItem[0]->GetGameObject()));
    EXPECT_TRUE(Shown(menu->OnlineRewardItem[1]->GetGameObject()));
    EXPECT_FALSE(Shown(menu->OnlineRewardItem[2]->GetGameObject()));

    // Of the 300 seconds, 30.5 were left at sign-in. The opening uses up part of the last half
    // second, so 20 seconds later the label reads 00:10, and 11 more pass the end however long the
    // opening took.
    Seconds(20);
    EXPECT_EQ(LabelOf(menu->_countDown.Get()), "00:10");
    Seconds(11);
    EXPECT_TRUE(Config::OnlineGiftDay::CanGetReward());
    EXPECT_FALSE(Shown(menu->_countDown.Get()));
    EXPECT_FALSE(Shown(menu->btnSure.Get()));
    ASSERT_TRUE(Shown(menu->btnGet.Get()));

    Click(menu->btnGet.Get());
    // The claim is complete for the client once its own count has moved from 1 to 2; the server's
    // record and the gold are compared only after that.
    ASSERT_TRUE(StepUntil([&] { return user.OnlineRewardCount()->Value() == 2; }));
    EXPECT_EQ(Stored().onlinerewardcount(), 2);
    EXPECT_EQ(user.GetItemCount(100001), gold + 200);
    Seconds(0.5f);
    // Passes when the menu is destroyed and also when it is merely inactive. The object is reached
    // only if the weak reference still holds.
    EXPECT_FALSE(held && held->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(shown->bars.empty());
}

TEST_F(GiftMenus, OnlineGiftLookupsAndTheWaitLabel) {
    // The second argument is the zero-based entry index. An index outside the day's entries or a
    // day without a row gives an empty list rather than an error.
    EXPECT_EQ(OnlineGiftMenuLogic::GetOnlineRewardItem(1, 1).size(), 2u);
    EXPECT_TRUE(OnlineGiftMenuLogic::GetOnlineRewardItem(1, 3).empty());   // past the last entry
    EXPECT_TRUE(OnlineGiftMenuLogic::GetOnlineRewardItem(1, -1).empty());  // a negative count
    EXPECT_TRUE(OnlineGiftMenuLogic::GetOnlineRewardItem(9999, 0).empty());

    // Entry 2 waits 75 minutes here; nothing waited shows the minutes and seconds only.
    rows.Load<Config::OnlineRewardTable>(R"({"Contents": {"1": {"Online": [
        {"Time": 0, "Rewards": [{"Item": 100001, "Num": "1"}]},
        {"Time": 0, "Rewards": [{"Item": 100001, "Num": "1"}]},
        {"Time": 75, "Rewards": [{"Item": 100003, "Num": "10"}]}]}}})");
    SignIn("online-gift-wait", [&](Data::CharacterDataProto& r) {
        r.mutable_registertime()->set_seconds(
            (DeviceNow() - DateTime::UnixEpoch() - TimeSpan::FromHours(2)).Ticks() /
            TimeSpan::TicksPerSecond);
        // Two gifts taken select index 2, the entry of 75 minutes with its single reward.
        r.set_onlinerewardcount(2);
        // The last gift just now, half a second ahead of the opening's frames.
        Stamp(*r.mutable_lastonlinerewardtime(), DeviceNow() + TimeSpan::FromSeconds(0.5));
    });
    auto* menu = Open<OnlineGiftMenuLogic>("ActivityOnlineGift");
    ASSERT_NE(menu, nullptr);
    // 75 minutes are 1 hour and 15 minutes, and the label leaves out the hour, so it reads 15:00
    // and not 75:00.
    EXPECT_EQ(LabelOf(menu->_countDown.Get()), "15:00");
    EXPECT_TRUE(Shown(menu->OnlineRewardItem[0]->GetGameObject()));
    EXPECT_FALSE(Shown(menu->OnlineRewardItem[1]->GetGameObject()));
    menu->unpopMe();
    Seconds(0.5f);

    // Past the day's last entry: no countdown runs and the claim stays hidden.
    SignIn("online-gift-done", [&](Data::CharacterDataProto& r) {
        r.mutable_registertime()->set_seconds(
            (DeviceNow() - DateTime::UnixEpoch() - TimeSpan::FromHours(2)).Ticks() /
            TimeSpan::TicksPerSecond);
        // Three gifts taken equal the number of entries in the row loaded above, so index 3 finds
        // no next entry.
        r.set_onlinerewardcount(3);
    });
    menu = Open<OnlineGiftMenuLogic>("ActivityOnlineGift");
    ASSERT_NE(menu, nullptr);
    // The text is compared with itself two seconds later, not with a fixed string: what counts is
    // that it stands still.
    const std::string before = LabelOf(menu->_countDown.Get());
    Seconds(2);
    EXPECT_EQ(LabelOf(menu->_countDown.Get()), before);
    EXPECT_FALSE(Shown(menu->btnGet.Get()));
    EXPECT_TRUE(Shown(menu->btnSure.Get()));
}

TEST(DailyGiftRefresh, TheNextRefreshIsTheNextEvenHourFromTenToTwentyTwo) {
    struct Case {
        DateTime now, next;
    };
    // The cases sit on the edges. A time exactly on a refresh hour belongs to the next one, so
    // 10:00:00 gives 12:00 while 9:59:59 still gives 10:00. From 22:00 on, the next refresh is
    // 10:00 of the following day, which also has to carry over the end of a month.
    const Case cases[] = {
        {DateTime(2030, 6, 1, 0, 30, 0), DateTime(2030, 6, 1, 10, 0, 0)},
        {DateTime(2030, 6, 1, 9, 59, 59), DateTime(2030, 6, 1, 10, 0, 0)},
        {DateTime(2030, 6, 1, 10, 0, 0), DateTime(2030, 6, 1, 12, 0, 0)},
        {DateTime(2030, 6, 1, 11, 30, 0), DateTime(2030, 6, 1, 12, 0, 0)},
        {DateTime(2030, 6, 1, 21, 10, 0), DateTime(2030, 6, 1, 22, 0, 0)},
        {DateTime(2030, 6, 1, 22, 0, 0), DateTime(2030, 6, 2, 10, 0, 0)},
        {DateTime(2030, 6, 30, 23, 59, 0), DateTime(2030, 7, 1, 10, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActivityDailyGiftLogic::NextRefreshTime(c.now), c.next) << c.now.ToString();
    // Seconds are cut off, not rounded, and nothing is padded with zeros: 30 seconds read 0h:0m,
    // and 569.5 minutes read 9h:29m.
    EXPECT_EQ(ActivityDailyGiftLogic::LeftText(TimeSpan::FromSeconds(30)), "0h:0m");
    EXPECT_EQ(ActivityDailyGiftLogic::LeftText(TimeSpan::FromMinutes(9 * 60 + 29.5)), "9h:29m");
}

// The offer the server drew: slot 0 from pool 0, slot 1 from pool 1, `bought` purchases made.
void Offer(Data::CharacterDataProto& r, std::int32_t key, std::int32_t bought) {
    // The key and index lists run in parallel, entry i of both describing slot i. Both are cleared
    // first because adding to a repeated field appends, and leftovers of an earlier offer would
    // take the first slots.
    auto& gift = *r.mutable_dailygiftdata();
    gift.clear_key();
    gift.clear_indexes();
    for (int i = 0; i < 2; ++i) {
        gift.add_key(key);
        gift.add_indexes(0);
    }
    gift.set_buycount(bought);
}

std::string CountOf(const UI::ItemBox* box) {
    return box && box->Count ? box->Count->Text() : "<none>";
}

TEST_F(GiftMenus, TheDailyGiftIsBoughtThroughAnOrderAndItsPushRedrawsTheMenu) {
    // The day key 7 has no row of its own: the table's last row draws the boxes.
    SignIn("daily-gift-buy", [](Data::CharacterDataProto& r) { Offer(r, 7, 0); });
    auto& user = Data::UserData::Instance();
    const std::int64_t diamonds = user.GetItemCount(100003);
    auto* menu = Open<ActivityDailyGiftLogic>("DailyGiftMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->_rewards.size(), 2u);
    // Six purchases are allowed and none is made yet; after the one below the label reads 5.
    EXPECT_EQ(LabelOf(menu->_remainningBuyCount.Get()), "6");
    EXPECT_NE(CountOf(menu->_rewards[1].Get()).find("50"), std::string::npos);
    // The price in whole units: 199 hundredths are 1.
    EXPECT_EQ(LabelOf(menu->_costs[0].Get()),
              UI::TranslationManager::FormatById(ActivityDailyGiftLogic::kPriceTextId, 1));
    // 12:00 now: the next refresh at 14:00.
    EXPECT_EQ(LabelOf(menu->_remainningTime.Get()), "1h:59m");

    // Slot 1 (50 diamonds) selected, paid, and granted by push 57.
    Click(menu->_btnBuy[1].Get());
    // The steps follow the order of the purchase: first the payment and its notice, then the push
    // that raises the client's count, then a moment for the menu to redraw. Reading the labels
    // earlier could still find the old numbers.
    ASSERT_TRUE(PaidAndNoticed(1));
    ASSERT_TRUE(StepUntil([&] { return user.DailyGiftData()->BuyCount()->Value() == 1; }));
    Seconds(0.2f);
    EXPECT_EQ(Channel().Payments().at(0).Order.goodsID, "23");
    EXPECT_EQ(LabelOf(menu->_remainningBuyCount.Get()), "5");
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 50);
    EXPECT_EQ(Stored().dailygiftdata().buycount(), 1);
    EXPECT_EQ(Stored().diamond(), diamonds + 50);

    // The picture is only required to exist and not be empty; its content is not compared with
    // anything.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/daily-gift-menu.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(GiftMenus, TheDailyGiftRefusesPastSixAndDrawsWhatItCan) {
    // Prices are in hundredths and lose their fraction in the menu, so 3299 shows as 32.
    rows.Load<Config::ChargeTable>(R"({"Contents": {"23": {"Price": 3299, "Type": 4}}})");
    // A type-5 reward in pool 0 and an offer of one slot for two boxes.
    rows.Load<Config::DailyGiftTable>(R"({"Contents": {"1": {"Pool": [
        {"PoolId": 1, "Reward": [{"Item": 100007, "Num": "100", "Type": 5, "Prob": 1}]},
        {"PoolId": 2, "Reward": [{"Item": 100003, "Num": "50", "Type": 1, "Prob": 1}]}],
        "StartTime": "0", "EndTime": "3650"}}})");
    SignIn("daily-gift-sold-out", [](Data::CharacterDataProto& r) {
        Offer(r, 1, 6);
        // Two keys remain but only one index, so slot 1 has a key without a drawn reward. The menu
        // must cope with lists of different lengths.
        r.mutable_dailygiftdata()->mutable_indexes()->RemoveLast();
    });
    auto* menu = Open<ActivityDailyGiftLogic>("DailyGiftMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(LabelOf(menu->_remainningBuyCount.Get()), "0");
    EXPECT_EQ(LabelOf(menu->_costs[1].Get()),
              UI::TranslationManager::FormatById(ActivityDailyGiftLogic::kPriceTextId, 32));
    const std::string untouched = CountOf(menu->_rewards[0].Get());
    EXPECT_EQ(CountOf(menu->_rewards[1].Get()), untouched);  // both as the template drew them
    Click(menu->_btnBuy[0].Get());
    // Waits until no call is outstanding, so that a refusal coming back from the server would have
    // been shown as well.
    StepUntil([&] { return rest->NotReturnRpcCount() == 0; });
    ASSERT_FALSE(shown->bars.empty());
    EXPECT_EQ(shown->bars.back(), UI::TranslationManager::GetTransResultById(10298));
    EXPECT_TRUE(Channel().Payments().empty());
}

}  // namespace
}  // namespace Orvex::Activities::test
