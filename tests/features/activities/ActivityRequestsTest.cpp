// The activity requests against the local server: a point tier, today's seven-day login and sign-in,
// raid tickets, an activity shop bought out into its next turn and a daily gift paid through its
// order, each stored by the server as the client holds it, and a second claim refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ActivityLoginClaims.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/activities/SignInRewardTables.h"
#include "devserver/state/DevCharacterRecord.h"
#include "features/activities/ActivityRequests.h"
#include "features/shop/charge/ChargeServerFixture.h"
#include "state/model/UserDataServices.h"
#include "state/records/ActivityData2.h"
#include "state/records/ActivityPointData.h"
#include "state/records/ActivityShopData.h"
#include "state/records/DailyGiftData.h"

namespace Orvex::Activities::test {
namespace {

using Gains = std::vector<std::pair<std::uint32_t, std::int64_t>>;

Gains PairsOf(const std::vector<Data::ItemProto>& items) {
    Gains pairs;
    for (const auto& item : items)
        pairs.emplace_back(item.id(), item.count());
    return pairs;
}

class ActivityRequestRuns : public Charge::test::ChargeServer {
protected:
    void SetUp() override {
        ChargeServer::SetUp();
        rows.LoadSample<Config::LoginRewardTable>();
    }

    // The reply and gains of one claim with gains, once it is answered.
    template <class Send>
    std::pair<bool, Gains> Claim(Send send) {
        int answers = 0;
        std::pair<bool, Gains> result;
        send([&](const Message::SuperMarketGiftMsg& reply,
                 const std::vector<Data::ItemProto>& gains) {
            ++answers;
            result = {reply.success(), PairsOf(gains)};
        });
        EXPECT_TRUE(StepUntil([&] { return answers == 1; }));
        return result;
    }
    // Seven-day claims: whether the reply succeeded.
    bool SevenDay() { return ClaimSevenDay(*rest); }
};

TEST_F(ActivityRequestRuns, EachClaimIsStoredAsHeldAndASecondIsRefused) {
    SignIn("activity-requests", [](Data::CharacterDataProto& r) {
        devserver::AddHolding(r, 300002, 60, nullptr);  // points past the first two tiers
        r.set_diamond(1000);
    });
    Data::UserData& user = Data::UserData::Instance();

    // A point tier: the gain over the gold held, the tier flagged as the server flagged it.
    const auto point = [&](auto done) { Activities::GetReward_ActivityPoint(*rest, 0, done); };
    EXPECT_EQ(Claim(point), std::pair(true, Gains{{100001, 1000}}));
    EXPECT_TRUE(user.ActivityPointData()->IsRewardGet().at(0)->Value());
    EXPECT_EQ(user.GetItemCount(100001), Stored().gold());
    EXPECT_EQ(Claim(point), std::pair(false, Gains{}));
    EXPECT_EQ(shown->bars.back(), "奖励不可领取");
    EXPECT_EQ(user.GetItemCount(100001), Stored().gold());

    // Today's seven-day login: day 1 counted with today's bit, its gold added.
    const std::int64_t gold = user.GetItemCount(100001);
    EXPECT_TRUE(SevenDay());
    EXPECT_EQ(user.SevenDaysRewardGet()->Value(), 17);
    EXPECT_EQ(Stored().sevendaysrewardget(), 17);
    EXPECT_EQ(user.GetItemCount(100001), gold + 1000);
    EXPECT_FALSE(SevenDay());
    EXPECT_EQ(shown->bars.back(), "今日已领取");
    EXPECT_EQ(user.SevenDaysRewardGet()->Value(), 17);

    // Today's sign-in: the state the server keeps, and its rewards.
    const auto sign = [&](auto done) { Activities::GetRewardDailySign(*rest, done); };
    const auto signed1 = Claim(sign);
    EXPECT_TRUE(signed1.first);
    EXPECT_FALSE(signed1.second.empty());
    EXPECT_NE(user.DailySignRewardGet()->Value(), 0);
    EXPECT_EQ(user.DailySignRewardGet()->Value(), Stored().dailysignrewardget());
    EXPECT_EQ(user.GetItemCount(100001), Stored().gold());
    EXPECT_FALSE(Claim(sign).first);
    EXPECT_EQ(shown->bars.back(), "今日已签到");

    // Three raid tickets: the count, diamonds and diamonds spent as the server sent them; the
    // three shown.
    int bought = 0;
    Activities::Activity2_BuyTicket(
        *rest, 3, [&](const Message::BuyItemMsg& reply) { bought += reply.success() ? 1 : 100; });
    ASSERT_TRUE(StepUntil([&] { return bought != 0; }));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(user.ActivityDatas2()->TicketCount()->Value(), 3);
    EXPECT_EQ(Stored().activitydatas2().ticketcount(), 3);
    EXPECT_EQ(user.Diamond()->Value(), Stored().diamond());
    EXPECT_EQ(user.DiamondConsume()->Value(), Stored().diamondconsume());
    EXPECT_EQ(shown->rewards.back(), (Gains{{300003, 3}}));

    // The shop's first turn bought out: the record moves to the second turn's goods, in the form
    // order the server reads.
    RecordForm("/ActivityRaid/BuyItem");
    auto first = Activities::BuyActivityShopItem(*rest, 1, 5, 1);
    ASSERT_TRUE(StepUntil([&] { return first.IsCompleted(); }));
    ASSERT_TRUE(first.Result().success());
    EXPECT_EQ(FormOf("/ActivityRaid/BuyItem"),
              (Fields{{"activityType", "5"}, {"goodId", "1"}, {"count", "1"}}));
    const auto shop = user.GetActivityShopData(5);
    EXPECT_EQ(shop->CurrentTurn()->Value(), 1);
    auto second = Activities::BuyActivityShopItem(*rest, 2, 5, 2);
    ASSERT_TRUE(StepUntil([&] { return second.IsCompleted(); }));
    ASSERT_TRUE(second.Result().success());
    const auto storedShop = Stored().activityshops(0);
    EXPECT_EQ(shop->CurrentTurn()->Value(), 2);
    EXPECT_EQ(storedShop.currentturn(), 2);
    ASSERT_EQ(shop->Goods().size(), static_cast<std::size_t>(storedShop.goods_size()));
    for (int i = 0; i < storedShop.goods_size(); ++i) {
        EXPECT_EQ(shop->Goods()[i]->Id(), storedShop.goods(i).id());
        EXPECT_EQ(shop->Goods()[i]->Times()->Value(), storedShop.goods(i).times());
    }
    EXPECT_EQ(user.GetItemCount(100002), Stored().coin());
}

TEST_F(ActivityRequestRuns, TheSevenDayRewardIsReadAsTheDaysKind) {
    const std::uint32_t hero = Config::LoginRewardTable::Instance()->GetRewardByDay(2).item();
    SignIn("seven-day-kinds", [hero](Data::CharacterDataProto& r) {
        auto& held = *r.mutable_supporters();
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [hero](const auto& s) { return s.id() == hero; }),
                   held.end());
    });
    Data::UserData& user = Data::UserData::Instance();
    const auto setState = [&](std::int32_t state) {
        auto record = Stored();
        record.set_sevendaysrewardget(state);
        Store(record);
        user.SevenDaysRewardGet()->SetValue(state);
    };
    ASSERT_FALSE(user.GetSupporter(hero));

    setState(1);  // day 2, the supporter not held: it joins
    ASSERT_TRUE(SevenDay());
    EXPECT_EQ(user.SevenDaysRewardGet()->Value(), 18);
    EXPECT_TRUE(user.GetSupporter(hero));
    EXPECT_EQ(user.GetSuperfluousSupporterCount(hero), 0);

    setState(1);  // day 2 again, now held: a surplus copy
    ASSERT_TRUE(SevenDay());
    EXPECT_EQ(user.GetSuperfluousSupporterCount(hero), 1);

    setState(6);  // day 7: an artifact
    const auto artifacts = Stored().supporterartifacts_size();
    ASSERT_TRUE(SevenDay());
    EXPECT_EQ(user.SevenDaysRewardGet()->Value(), 23);
    ASSERT_EQ(Stored().supporterartifacts_size(), artifacts + 1);
    EXPECT_TRUE(user.GetSupporterArtifact(Stored().supporterartifacts(artifacts).id()));
}

TEST_F(ActivityRequestRuns, TheDailyGiftIsPaidThroughItsOrderAndDeliveredOnce) {
    SignIn("daily-gift-order");
    Data::UserData& user = Data::UserData::Instance();
    int refreshed = 0;
    Activities::Activity_DailyGiftRefresh(
        *rest, [&](const Message::CommonMsg& reply) { refreshed += reply.success() ? 1 : 100; });
    ASSERT_TRUE(StepUntil([&] { return refreshed != 0; }));
    EXPECT_EQ(refreshed, 1);

    RecordForm("/Activity/DailyGiftSelect");
    const std::int64_t diamonds = user.GetItemCount(100003);
    Activities::Activity_DailyGiftSelect(*rest, 1);
    ASSERT_TRUE(PaidAndNoticed(1));
    EXPECT_EQ(FormOf("/Activity/DailyGiftSelect"), (Fields{{"Index", "1"}}));
    EXPECT_EQ(Channel().Payments().back().Order.goodsID, "23");
    // The delivery push: the gift's state and the slot's 50 diamonds as the new total.
    ASSERT_TRUE(StepUntil([&] { return user.DailyGiftData()->BuyCount()->Value() == 1; }));
    EXPECT_EQ(Stored().dailygiftdata().buycount(), 1);
    EXPECT_EQ(user.GetItemCount(100003), diamonds + 50);
    EXPECT_EQ(user.GetItemCount(100003), Stored().diamond());
    EXPECT_EQ(shown->rewards.back(), (Gains{{100003, 50}}));
}

// The player state's point refresh is the activity area's to install: nothing is sent before, the
// point type after.
TEST_F(ActivityRequestRuns, ThePlayerStatesPointRefreshIsSentOnceTheActivitiesInstallIt) {
    SignIn("activity-point-refresh");
    RecordForm("/Activity/RefreshPointState");
    Data::UserDataServices::SetActivityPointRefresh({});
    Data::UserDataServices::Current().RefreshActivityPointState(3);
    StepUntil([frames = 0]() mutable { return ++frames >= 10; });
    EXPECT_TRUE(FormOf("/Activity/RefreshPointState").empty());

    InstallPointRefresh();
    Data::UserDataServices::Current().RefreshActivityPointState(4);
    EXPECT_TRUE(StepUntil([&] { return !FormOf("/Activity/RefreshPointState").empty(); }));
    EXPECT_EQ(FormOf("/Activity/RefreshPointState"), (Fields{{"type", "4"}}));
    Data::UserDataServices::SetActivityPointRefresh({});
}

TEST_F(ActivityRequestRuns, ASelectionTheServerRefusesStartsNoPayment) {
    SignIn("daily-gift-refused");
    Activities::Activity_DailyGiftSelect(*rest, 7);  // no such slot
    ASSERT_TRUE(StepUntil([&] { return !shown->bars.empty(); }));
    EXPECT_EQ(shown->bars.back(), "没有该礼包");
    EXPECT_TRUE(Channel().Payments().empty());
}

}  // namespace
}  // namespace Orvex::Activities::test
