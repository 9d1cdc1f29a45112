// The calendar window of a row whose two ends are date texts: start <= now < end; a text that does not
// read keeps the row closed.
#pragma once

#include <string_view>

#include "platform/base/DateTime.h"

namespace Orvex::Activities {

inline bool DatedWindowHolds(std::string_view start, std::string_view end, platform::DateTime now) {
    platform::DateTime s;
    platform::DateTime e;
    if (!platform::DateTime::TryParse(start, s) || !platform::DateTime::TryParse(end, e))
        return false;
    return s <= now && now < e;
}

}  // namespace Orvex::Activities
