// The limited-gift red point of a pushed gift.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class UserData;

// Turns the red point on (and stores it) when the stored gift of `key` is on offer and it is off.
void RaiseLimitGiftRedPoint(UserData& user, std::uint32_t key);

}  // namespace Orvex::Data
