/*
 * Reads the window texts of on-sale packs once, in Prepare, and answers from the results whether a
 * pack is on sale and where a looping gift stands in its cycle. Both maps are keyed by message
 * address, so callers pass the table's own gifts and packs, not copies. Loop questions count hours
 * from CycleStart and compare them with the packs' durations in stored order.
 */
#include "data/shop/SaleGiftTable.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "data/activities/ActivityTimeText.h"
#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

namespace {

using Form = ActivityTimeText::Lenient::Form;

// True only when the whole text is one integer: "48" passes, while "", " 48" and "48h" do not, as
// from_chars skips no spaces and must stop at the end.
bool WholeHours(std::string_view text, std::int32_t& hours) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, hours);
    return !text.empty() && ec == std::errc() && ptr == end;
}

SaleGiftTable::EntryTimes ReadTimes(const OnsaleGiftEntry& entry, bool isLoop, std::int32_t index) {
    SaleGiftTable::EntryTimes times;
    times.IsLoop = isLoop;
    times.Id = index;
    const auto start = ActivityTimeText::ReadLenient(entry.starttime());
    // The form of the start alone decides which pair IsAvailable compares: the two dates, or the
    // two spans counted from the server's opening.
    times.IsRealTime = start.Read == Form::Date;
    if (start.Read == Form::Date)
        times.StartDate = start.Date;
    else if (start.Read == Form::Duration)
        times.StartTimeSpan = start.Span;
    // The order settles a text that fits several forms: a bare whole number that is no date counts
    // as hours, even if the lenient reader also takes it for a span.
    const auto end = ActivityTimeText::ReadLenient(entry.endtime());
    if (end.Read == Form::Date)
        times.EndDate = end.Date;
    else if (!WholeHours(entry.endtime(), times.Duration) && end.Read == Form::Duration)
        times.EndTimeSpan = end.Span;
    return times;
}

}  // namespace

void SaleGiftTable::Prepare() {
    // The keys point into the contents, so a repeated call must not keep those of an earlier load.
    _entries.clear();
    _totalDurations.clear();
    for (const auto& e : Contents()) {
        const OnsaleGift& gift = e.value();
        std::int32_t total = 0;
        for (int i = 0; i < gift.gift_size(); ++i) {
            const EntryTimes& times = _entries[&gift.gift(i)] =
                ReadTimes(gift.gift(i), gift.isloop(), i);
            // A gift that does not loop keeps a total of 0, which the loop methods answer without
            // dividing by it.
            if (gift.isloop())
                total += times.Duration;
        }
        _totalDurations[&gift] = total;
    }
}

const SaleGiftTable::EntryTimes& SaleGiftTable::Times(const OnsaleGiftEntry& entry) const {
    return PreparedPart(_entries, entry, "SaleGift entry");
}

std::int32_t SaleGiftTable::TotalDuration(const OnsaleGift& gift) const {
    return PreparedPart(_totalDurations, gift, "SaleGift row");
}

// Needs a gift with at least one pack; both callers first rule out a total of 0, which an empty
// gift has.
platform::DateTime SaleGiftTable::CycleStart(const OnsaleGift& gift,
                                             platform::DateTime serverOpenTime) const {
    const EntryTimes& first = Times(gift.gift(0));
    return first.IsRealTime ? first.StartDate : serverOpenTime + first.StartTimeSpan;
}

bool SaleGiftTable::IsAvailable(const OnsaleGift& gift, platform::DateTime now,
                                platform::DateTime serverOpenTime, std::int32_t index) const {
    // This comes before any access by index. It also keeps -1 from matching the "none" answer of
    // GetLoopIndex below.
    if (index < 0 || index >= gift.gift_size())
        return false;
    if (gift.isloop())
        return GetLoopIndex(gift, now, serverOpenTime) == index;
    const EntryTimes& times = Times(gift.gift(index));
    if (times.IsRealTime)
        return times.StartDate <= now && now <= times.EndDate;
    return serverOpenTime + times.StartTimeSpan <= now && now <= serverOpenTime + times.EndTimeSpan;
}

std::int32_t SaleGiftTable::GetLoopIndex(const OnsaleGift& gift, platform::DateTime now,
                                         platform::DateTime serverOpenTime) const {
    const std::int32_t total = TotalDuration(gift);
    if (gift.gift_size() == 0 || total == 0 || !gift.isloop())
        return -1;
    const platform::DateTime start = CycleStart(gift, serverOpenTime);
    if (now < start)
        return -1;
    // With packs of 24 and 48 hours the total is 72. At 100 hours after the start r is 28; the
    // first pack takes 24, the 4 left are below 48, so the answer is 1.
    double r = std::fmod((now - start).TotalHours(), static_cast<double>(total));
    for (int i = 0; i < gift.gift_size(); ++i) {
        const std::int32_t duration = Times(gift.gift(i)).Duration;
        if (r < duration)
            return i;
        r -= duration;
    }
    return 0;
}

std::int32_t SaleGiftTable::GetLoopTurn(const OnsaleGift& gift, platform::DateTime now,
                                        platform::DateTime serverOpenTime,
                                        std::int32_t targetIndex) const {
    const std::int32_t total = TotalDuration(gift);
    if (!gift.isloop() || total == 0)
        return 0;
    const platform::DateTime start = CycleStart(gift, serverOpenTime);
    if (now < start)
        return 0;
    // With the same 24 and 48 hours, 100 hours in, n is 1. For pack 0, s is 24 and its window
    // ended at hour 96, so the answer is 2; for pack 1, s is 72, the end is hour 144 and the
    // answer stays 1.
    const auto hours = static_cast<std::int32_t>((now - start).TotalHours());
    const std::int32_t n = hours / total;
    std::int32_t s = 0;
    for (const OnsaleGiftEntry& entry : gift.gift()) {
        const EntryTimes& times = Times(entry);
        if (times.Id <= targetIndex)
            s += times.Duration;
    }
    const platform::DateTime end = start + platform::TimeSpan::FromHours(n * total + s);
    return end < now ? n + 1 : n;
}

}  // namespace Orvex::Config
