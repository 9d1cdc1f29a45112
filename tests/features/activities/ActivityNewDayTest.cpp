// The local server's activity day: what a player took today (the seven-day login, the sign-in, the
// ten-day gift, the treasure keys, the online seconds) is refused again the same day and offered
// afresh on the next one, and the record a login fetches carries the cleared bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "ActivityLoginClaims.h"
#include "SteppedClockServer.h"
#include "app/login/LoginRequests.h"
#include "data/activities/SignInRewardTables.h"
#include "features/activities/ActivityRequests.h"
#include "net/OXRestClient.h"

namespace Orvex::Activities::test {
namespace {

class ActivityNewDayRuns : public SteppedClockServer {
protected:
    void SetUp() override {
        SteppedClockServer::SetUp();
        rows.LoadSample<Config::LoginRewardTable>();
        rows.LoadSample<Config::DailyLoginTable>();
    }

    bool SevenDay() { return ClaimSevenDay(*rest); }
    bool Signed() { return ClaimDailySign(*rest); }
    bool TenDay() { return ClaimTenDay(*rest); }
    bool Uploaded(std::int32_t seconds) {
        int answers = 0;
        bool ok = false;
        Activities::UploadOnlineSecond(*rest, seconds, [&](const Message::CommonMsg& reply) {
            ++answers;
            ok = reply.success();
        });
        EXPECT_TRUE(StepUntil([&] { return answers == 1; }));
        return ok;
    }
    static bool TreasureFlag(const Data::CharacterDataProto& record) {
        for (const auto& flag : record.bigactivitydata().istodaygetdatas())
            if (flag.key() == "TreasureBox")
                return flag.value();
        return false;
    }
    // The record a login fetches now.
    std::shared_ptr<Data::CharacterDataProto> LoginRecord() {
        std::shared_ptr<Data::CharacterDataProto> fetched;
        App::LoginRequests::GetCharacterData(
            *rest,
            [&](const Data::CharacterDataProto& record) {
                fetched = std::make_shared<Data::CharacterDataProto>(record);
            },
            {});
        EXPECT_TRUE(StepUntil([&] { return fetched != nullptr; }));
        return fetched;
    }
};

TEST_F(ActivityNewDayRuns, TodaysClaimsAreRefusedUntilTheNextDayAndTheLoginRecordCarriesTheReset) {
    // A record first seen today keeps what it holds: day 1 was claimed on an earlier day.
    SignIn("activity-new-day", [](Data::CharacterDataProto& r) { r.set_sevendaysrewardget(1); });
    ASSERT_EQ(LoginRecord()->sevendaysrewardget(), 1);

    ASSERT_TRUE(SevenDay());
    ASSERT_TRUE(Signed());
    ASSERT_TRUE(TenDay());
    Activities::GetReward_ActivityTreasureBoxKey(*rest);
    ASSERT_TRUE(StepUntil([&] { return TreasureFlag(Stored()); }));
    ASSERT_TRUE(Uploaded(120));
    const Data::CharacterDataProto today = Stored();
    EXPECT_EQ(today.sevendaysrewardget(), 2 | 16);
    EXPECT_EQ(today.tovriktesttenday(), 1u | 16u);
    EXPECT_EQ(today.onlinesecond(), 120);
    const auto days =
        static_cast<std::int32_t>(Config::DailyLoginTable::Instance()->Contents().size());
    const std::int32_t signedToday = std::int32_t{1} << days;
    EXPECT_NE(today.dailysignrewardget() & signedToday, 0);

    // The same day, later: every claim refused, and a login changes nothing.
    clockTicks += platform::TimeSpan::FromHours(11).Ticks();
    EXPECT_FALSE(SevenDay());
    EXPECT_FALSE(Signed());
    EXPECT_FALSE(TenDay());
    EXPECT_EQ(LoginRecord()->SerializeAsString(), Stored().SerializeAsString());
    EXPECT_EQ(Stored().sevendaysrewardget(), 2 | 16);

    // Past midnight the login's record has today's bits cleared, the days counted kept.
    clockTicks += platform::TimeSpan::FromHours(1).Ticks();
    const auto next = LoginRecord();
    EXPECT_EQ(next->sevendaysrewardget(), 2);
    EXPECT_EQ(next->tovriktesttenday(), 1u);
    EXPECT_EQ(next->dailysignrewardget(), today.dailysignrewardget() & ~signedToday);
    EXPECT_FALSE(TreasureFlag(*next));
    EXPECT_EQ(next->onlinesecond(), 0);
    EXPECT_EQ(Stored().SerializeAsString(), next->SerializeAsString());

    // And each claim is granted once more.
    EXPECT_TRUE(SevenDay());
    EXPECT_EQ(Stored().sevendaysrewardget(), 3 | 16);
    EXPECT_TRUE(Signed());
    EXPECT_TRUE(TenDay());
    EXPECT_EQ(Stored().tovriktesttenday(), 2u | 16u);
    Activities::GetReward_ActivityTreasureBoxKey(*rest);
    EXPECT_TRUE(StepUntil([&] { return TreasureFlag(Stored()); }));
}

TEST_F(ActivityNewDayRuns, TheOnlineSecondsAreStoredAndANegativeCountIsRefused) {
    SignIn("activity-online-seconds");
    EXPECT_TRUE(Uploaded(300));
    EXPECT_EQ(Stored().onlinesecond(), 300);
    EXPECT_FALSE(Uploaded(-5));
    EXPECT_EQ(Stored().onlinesecond(), 300);
    // The upload is silent: no floating bar for its refusal.
    EXPECT_TRUE(shown->bars.empty());
}

}  // namespace
}  // namespace Orvex::Activities::test
