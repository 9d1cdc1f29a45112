// What the local server takes for a draw, by pool and means, each checked against the stored record:
// the account's first draw, tickets, the month card's daily price, the first-day ten-draw discount
// the friend pools' free draw and points, a raid pool's own tickets, and
// refusals that store nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "DrawServerFixture.h"
#include "devserver/DevServerOptions.h"
#include "devserver/state/DevCharacterRecord.h"
#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"

namespace Orvex::Draw::test {
namespace {

using Data::CharacterDataProto;

class DrawPaymentsTest : public DrawServerTest {
protected:
    using DrawServerTest::DrawServerTest;

    // Signs in with `diamonds` after one earlier draw (so the next is not the account's first).
    void SignInAfterADraw(const std::string& uid, std::int64_t diamonds,
                          const std::function<void(CharacterDataProto&)>& edit = {}) {
        SignInToDraw(uid, diamonds, [&](CharacterDataProto& r) {
            r.set_totaldrawcount(1);
            devserver::SetTimestamp(r.mutable_drawunlocktime(), platform::DateTime::UtcNow());
            if (edit)
                edit(r);
        });
    }
    static void Hold(CharacterDataProto& r, std::uint32_t item, std::int64_t count) {
        auto* held = r.add_items();
        held->set_id(item);
        held->set_count(count);
    }
    std::int64_t StoredItem(std::uint32_t item) {
        const CharacterDataProto r = Stored();
        return devserver::Holding(r, item);
    }
};

TEST_F(DrawPaymentsTest, MainPoolSinglesTakeTheFirstFreeThenTicketMonthCardOrFullPrice) {
    SignInToDraw("301", 1000, [](CharacterDataProto& r) {
        r.set_totaldrawcount(0);
        Hold(r, 108001, 1);
        devserver::SetTimestamp(r.mutable_monthcardcutoff(),
                                platform::DateTime::UtcNow().AddDays(5));
        r.set_dailyfreedrawcount(1);
    });
    ASSERT_EQ(Draw(1).Replies.size(), 1u);  // free, the ticket kept
    EXPECT_EQ(Stored().diamond(), 1000);
    EXPECT_EQ(StoredItem(108001), 1);
    ASSERT_EQ(Draw(1).Replies.size(), 1u);  // the ticket
    EXPECT_EQ(StoredItem(108001), 0);
    EXPECT_EQ(Stored().diamond(), 1000);
    ASSERT_EQ(Draw(1).Replies.size(), 1u);  // the month card's price, counted down
    EXPECT_EQ(Stored().diamond(), 925);
    EXPECT_EQ(Stored().dailyfreedrawcount(), 0);
    EXPECT_EQ(Data::UserData::Instance().DailyFreeDrawCount()->Value(), 0);
    ASSERT_EQ(Draw(1).Replies.size(), 1u);
    EXPECT_EQ(Stored().diamond(), 775);
    EXPECT_EQ(Data::UserData::Instance().Diamond()->Value(), 775);
}

TEST_F(DrawPaymentsTest, TenDrawsTakeTheTicketThenTheFirstDayDiscountThenFullPrice) {
    struct Case {
        const char* Name;
        int PoolTenDraws;
        double HoursSinceUnlock;
        std::int64_t Price;
    };
    const Case cases[] = {
        {"first within a day", 0, 23, 700},
        {"after a day", 0, 25, 1400},
        {"second ten-draw", 1, 1, 1400},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SignInAfterADraw("31" + std::to_string(n++), 3000, [&](CharacterDataProto& r) {
            devserver::SetTimestamp(
                r.mutable_drawunlocktime(),
                platform::DateTime::UtcNow() - platform::TimeSpan::FromHours(c.HoursSinceUnlock));
            auto* pool = r.add_drawpooldata();
            pool->set_poolid(1);
            pool->set_totaltenconsecutivelydrawcount(c.PoolTenDraws);
        });
        ASSERT_EQ(Draw(1, true).Replies.size(), 1u);
        EXPECT_EQ(Stored().diamond(), 3000 - c.Price);
    }
    SignInAfterADraw("319", 0, [](CharacterDataProto& r) { Hold(r, 108003, 1); });
    ASSERT_EQ(Draw(1, true).Replies.size(), 1u);
    EXPECT_EQ(StoredItem(108003), 0);
}

// A server named "Tovrik" discounts the first five ten-draws of two days by its own schedule.
class TovrikPaymentsTest : public DrawPaymentsTest {
protected:
    TovrikPaymentsTest() : DrawPaymentsTest(Tovrik()) {}
    static devserver::DevServerOptions Tovrik() {
        devserver::DevServerOptions options;
        options.ServerName = "Tovrik";
        return options;
    }
};

TEST_F(TovrikPaymentsTest, TenDrawsFollowTheScheduleForTwoDaysThenFullPrice) {
    SignInAfterADraw("316", 10000, [](CharacterDataProto& r) {
        devserver::SetTimestamp(r.mutable_drawunlocktime(),
                                platform::DateTime::UtcNow() - platform::TimeSpan::FromHours(47));
    });
    std::int64_t left = 10000;
    for (const std::int64_t price : {700, 840, 840, 1120, 1120, 1400}) {
        SCOPED_TRACE(price);
        ASSERT_EQ(Draw(1, true).Replies.size(), 1u);
        left -= price;
        EXPECT_EQ(Stored().diamond(), left);
    }

    CharacterDataProto record = Stored();
    for (auto& pool : *record.mutable_drawpooldata())
        pool.set_totaltenconsecutivelydrawcount(0);
    devserver::SetTimestamp(record.mutable_drawunlocktime(),
                            platform::DateTime::UtcNow() - platform::TimeSpan::FromHours(49));
    Store(record);
    ASSERT_EQ(Draw(1, true).Replies.size(), 1u);
    EXPECT_EQ(Stored().diamond(), left - 1400) << "past two days";
}

TEST_F(DrawPaymentsTest, FriendDrawsTakeTheDaysFreeDrawThenThirtyPointsASummon) {
    SignInAfterADraw("321", 0, [](CharacterDataProto& r) {
        r.set_dailyfreefrienddrawcount(1);
        Hold(r, 100018, 95);
    });
    const auto free = Draw(2);
    ASSERT_EQ(free.Replies.size(), 1u);
    EXPECT_EQ(free.Replies[0].rewards_size(), 3);
    EXPECT_EQ(StoredItem(100018), 95);
    const auto paid = Draw(3);
    ASSERT_EQ(paid.Replies.size(), 1u);
    EXPECT_EQ(paid.Replies[0].rewards_size(), 3);
    EXPECT_EQ(StoredItem(100018), 5);
    EXPECT_EQ(Data::UserData::Instance().GetItemCount(100018), 5);
    const auto refused = Draw(2);
    ASSERT_EQ(refused.Failures.size(), 1u);
    EXPECT_EQ(refused.Failures[0], "友情点不足");
}

// A new character holds the day's free friend draw: three summons without points, then a refusal.
TEST_F(DrawPaymentsTest, ANewCharacterHoldsTheDaysFreeFriendDraw) {
    SignInToDraw("325", 0);
    EXPECT_EQ(Data::UserData::Instance().DailyFreeFriendDrawCount()->Value(), 1);
    const auto free = Draw(2);
    ASSERT_EQ(free.Replies.size(), 1u);
    EXPECT_EQ(free.Replies[0].rewards_size(), 3);
    EXPECT_EQ(Stored().dailyfreefrienddrawcount(), 0);
    const auto refused = Draw(2);
    ASSERT_EQ(refused.Failures.size(), 1u);
    EXPECT_EQ(refused.Failures[0], "友情点不足");
}

// The first special pool is a new player's: its first ten-draw holds a supporter, then it closes.
TEST_F(DrawPaymentsTest, TheFirstSpecialPoolsTenDrawHoldsASupporterThenCloses) {
    SignInAfterADraw("327", 2400);
    const auto ten = Draw(4, true);
    ASSERT_EQ(ten.Replies.size(), 1u);
    ASSERT_EQ(ten.Replies[0].rewards_size(), 10);
    bool supporter = false;
    for (const auto& result : ten.Replies[0].rewards())
        supporter = supporter || result.has_supporter() || result.has_superfluoussupporter();
    EXPECT_TRUE(supporter);
    EXPECT_EQ(Stored().diamond(), 1200);
    const auto closed = Draw(4, true);
    ASSERT_EQ(closed.Failures.size(), 1u);
    EXPECT_EQ(closed.Failures[0], "卡池未开放");
    EXPECT_EQ(Stored().diamond(), 1200);
}

TEST_F(DrawPaymentsTest, SigningInBeforeTheClockIsKnownReadsTheRegistration) {
    Flint::ClientTime::setTime(platform::DateTime());  // no server time yet
    SignInAfterADraw("339", 0);
    EXPECT_LT(std::abs((Data::UserData::Instance().RegisterTime() - platform::DateTime::UtcNow())
                           .TotalHours()),
              1.0);
}

TEST_F(DrawPaymentsTest, RefusalsStoreNothing) {
    // A raid pool inside its window takes its own ticket; outside it, and an unpriced pool, refuse.
    SignInAfterADraw("331", 100, [](CharacterDataProto& r) { Hold(r, 300008, 1); });
    ASSERT_EQ(Draw(9).Replies.size(), 1u);
    EXPECT_EQ(StoredItem(300008), 0);
    EXPECT_EQ(Stored().diamond(), 100);
    const auto poor = Draw(9);
    ASSERT_EQ(poor.Failures.size(), 1u);
    EXPECT_EQ(poor.Failures[0], "钻石不足");

    // Pool 4 a day after the unlock is closed.
    CharacterDataProto record = Stored();
    record.set_diamond(5000);
    devserver::SetTimestamp(record.mutable_drawunlocktime(),
                            platform::DateTime::UtcNow() - platform::TimeSpan::FromHours(25));
    Store(record);
    const CharacterDataProto before = Stored();
    const auto closed = Draw(4);
    ASSERT_EQ(closed.Failures.size(), 1u);
    EXPECT_EQ(closed.Failures[0], "卡池未开放");
    EXPECT_EQ(Stored().SerializeAsString(), before.SerializeAsString());
}

}  // namespace
}  // namespace Orvex::Draw::test
