/*
 * Parses the text bounds of each offer once in Prepare and keeps them by the offer's address.
 * Available then turns each bound into a point in time and compares, without parsing again.
 */
#include "data/gear/ExchangeHeroTable.h"

#include <cctype>

namespace Orvex::Config {
namespace {

// The date reader also takes a bare time of day, which is a duration here: only a text with a date
// separator after its first character is read as a date-time.
bool LooksLikeDate(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    // Searching starts after the first visible character, so the minus sign of a negative duration
    // such as -02:00:00 is not taken for a date separator.
    return text.find_first_of("-/", first + 1) != std::string::npos;
}

}  // namespace

void ExchangeHeroTable::ReadBound(const std::string& text, bool& isRealTime,
                                  platform::DateTime& date, platform::TimeSpan& span) {
    platform::DateTime parsedDate;
    if (LooksLikeDate(text) && platform::DateTime::TryParse(text, parsedDate)) {
        isRealTime = true;
        date = parsedDate;
        return;
    }
    // Parsing into a local keeps the outputs unchanged on failure. In Prepare such a bound
    // therefore keeps the default, a zero duration after the server's opening.
    platform::TimeSpan parsedSpan;
    if (platform::TimeSpan::TryParse(text, parsedSpan)) {
        isRealTime = false;
        span = parsedSpan;
    }
}

void ExchangeHeroTable::Prepare() {
    _windows.clear();
    for (const ExchangeEntry& entry : Config().exchange()) {
        Window& w = _windows[&entry];
        ReadBound(entry.starttime(), w.IsStartRealTime, w.StartDate, w.StartTimeSpan);
        ReadBound(entry.endtime(), w.IsEndRealTime, w.EndDate, w.EndTimeSpan);
    }
}

const ExchangeHeroTable::Window& ExchangeHeroTable::GetWindow(const ExchangeEntry& entry) const {
    // Both default bounds are zero durations, so start equals end and Available is false at any
    // time.
    static const Window kUnprepared;
    auto it = _windows.find(&entry);
    return it == _windows.end() ? kUnprepared : it->second;
}

bool ExchangeHeroTable::Available(const ExchangeEntry& entry, const platform::DateTime& time,
                                  const platform::DateTime& serverOpenTime) const {
    const Window& w = GetWindow(entry);
    const platform::DateTime start =
        w.IsStartRealTime ? w.StartDate : serverOpenTime + w.StartTimeSpan;
    const platform::DateTime end = w.IsEndRealTime ? w.EndDate : serverOpenTime + w.EndTimeSpan;
    // The end is exclusive: an offer running from one to three days after opening is open at
    // exactly one day and closed at exactly three.
    return start <= time && time < end;
}

}  // namespace Orvex::Config
