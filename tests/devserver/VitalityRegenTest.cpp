// Stored hunts regenerate on the server, one per period from the record's time, up to the cap.
#include <gtest/gtest.h>

#include <cstdint>

#include "DataStructs/UserData.pb.h"
#include "devserver/modes/VitalityRecord.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

constexpr std::int64_t kStart = 1767600000;  // a whole minute
constexpr std::int32_t kPeriod = 30;         // minutes a hunt
constexpr std::int32_t kCap = 5;

Orvex::Data::CharacterDataProto Record(std::int32_t points, bool withTime = true) {
    Orvex::Data::CharacterDataProto r;
    r.set_vitalityhp(points);
    if (withTime)
        r.mutable_vitalityhptime()->set_seconds(kStart);
    return r;
}

platform::DateTime After(std::int64_t minutes) {
    return platform::DateTime::FromUnixTimeSeconds(kStart + minutes * 60);
}

TEST(VitalityRegenTest, APointPerWholePeriodUpToTheCapTheTimeMovingOnByWhatWasAdded) {
    struct Case {
        std::int32_t points;
        std::int64_t minutes;
        std::int32_t expectPoints;
        std::int64_t expectTimeMinutes;  // the record's time after, from kStart
    } const cases[] = {
        {3, 29, 3, 0},       // not a whole period yet: nothing moves
        {3, 30, 4, 30},      // one period: one point, the time on by it
        {3, 75, 5, 75},      // two periods reach the cap: the time is now
        {1, 75, 3, 60},      // two whole periods of 75 minutes; the quarter hour still counts
        {0, 6000, 5, 6000},  // a long absence fills the store, no more
        {5, 90, 5, 90},      // full: nothing added, the refill counts from now
        {7, 10, 7, 10},      // above the cap (bought): kept, counted from now
    };
    for (const Case& c : cases) {
        auto r = Record(c.points);
        CatchUpVitality(r, kPeriod, kCap, After(c.minutes));
        EXPECT_EQ(r.vitalityhp(), c.expectPoints) << c.points << " after " << c.minutes;
        EXPECT_EQ(r.vitalityhptime().seconds(), kStart + c.expectTimeMinutes * 60)
            << c.points << " after " << c.minutes;
    }
}

TEST(VitalityRegenTest, ARecordWithoutATimeOrWithOneAheadCountsFromNow) {
    auto fresh = Record(2, false);
    CatchUpVitality(fresh, kPeriod, kCap, After(0));
    EXPECT_EQ(fresh.vitalityhp(), 2);
    EXPECT_EQ(fresh.vitalityhptime().seconds(), kStart);

    auto ahead = Record(2);
    CatchUpVitality(ahead, kPeriod, kCap, After(-600));
    EXPECT_EQ(ahead.vitalityhp(), 2);
    EXPECT_EQ(ahead.vitalityhptime().seconds(), kStart - 600 * 60);

    // A spent point from a full store counts its refill from the spend.
    auto full = Record(kCap);
    CatchUpVitality(full, kPeriod, kCap, After(100));
    full.set_vitalityhp(kCap - 1);
    CatchUpVitality(full, kPeriod, kCap, After(129));
    EXPECT_EQ(full.vitalityhp(), kCap - 1);
    CatchUpVitality(full, kPeriod, kCap, After(130));
    EXPECT_EQ(full.vitalityhp(), kCap);
}

}  // namespace
}  // namespace devserver
