/*
 * Turns configured time texts into dates, durations and day counts. The lenient reader reports a
 * failure through its form tag, while the strict readers raise, so the caller's choice of reader
 * decides whether a bad text is tolerated.
 */
#include "data/activities/ActivityTimeText.h"

#include <charconv>
#include <string>

#include "platform/base/FormatException.h"

namespace Orvex::Config {

ActivityTimeText::Lenient ActivityTimeText::ReadLenient(std::string_view text) {
    Lenient result;
    // Read changes only when a parser succeeds, so check it before using Date or Span.
    if (platform::DateTime::TryParse(text, result.Date))
        result.Read = Lenient::Form::Date;
    else if (platform::TimeSpan::TryParse(text, result.Span))
        result.Read = Lenient::Form::Duration;
    return result;
}

platform::DateTime ActivityTimeText::ReadDate(std::string_view text) {
    platform::DateTime value;
    if (!platform::DateTime::TryParse(text, value))
        throw platform::FormatException("String '" + std::string(text) +
                                        "' was not recognized as a valid DateTime.");
    return value;
}

platform::TimeSpan ActivityTimeText::ReadDuration(std::string_view text) {
    platform::TimeSpan value;
    if (!platform::TimeSpan::TryParse(text, value))
        throw platform::FormatException("String '" + std::string(text) +
                                        "' was not recognized as a valid TimeSpan.");
    return value;
}

platform::DateTime ActivityTimeText::AddRounded(platform::DateTime time, platform::TimeSpan span) {
    return time.AddSeconds(span.TotalSeconds());
}

std::int32_t ActivityTimeText::ReadDayCount(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    // Trimming both ends first lets the later end check reject whatever else follows the digits.
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Parsing into 64 bits lets -2147483648 through, whose magnitude does not fit an int32.
    std::int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    const std::int64_t value = negative ? -magnitude : magnitude;
    // A second sign has to be refused here because from_chars accepts a minus itself: "--5" would
    // otherwise read as 5. The end check refuses "12a", and the range check refuses 2147483648.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+' || error != std::errc() ||
        end != digits.data() + digits.size() || value < INT32_MIN || value > INT32_MAX)
        throw platform::FormatException("The input string '" + std::string(text) +
                                        "' was not in a correct format.");
    return static_cast<std::int32_t>(value);
}

}  // namespace Orvex::Config
