// The time texts of configured windows, read in one place: the lenient reader tries a date-time
// first, then a duration, and keeps the default when neither reads; the strict readers take one form
// and raise a FormatException for a text that does not read (an empty text included).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {

struct ActivityTimeText {
    // What the lenient reader made of a text: a date-time, a duration or nothing.
    struct Lenient {
        enum class Form { None, Date, Duration };
        Form Read = Form::None;
        platform::DateTime Date;
        platform::TimeSpan Span;
    };
    static Lenient ReadLenient(std::string_view text);

    static platform::DateTime ReadDate(std::string_view text);
    static platform::TimeSpan ReadDuration(std::string_view text);
    // time + the duration's total seconds rounded to the nearest millisecond.
    static platform::DateTime AddRounded(platform::DateTime time, platform::TimeSpan span);
    // A whole number of days: surrounding white space and one leading sign allowed, decimal int32.
    static std::int32_t ReadDayCount(std::string_view text);
};

}  // namespace Orvex::Config
