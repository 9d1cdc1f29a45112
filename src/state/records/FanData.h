// One fan of the character record (filled at login only; the fans shown are the friend records
// with the Fans flag).
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class FanData final {
public:
#define ORVEX_FAN_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)    \
    X(R, std::int32_t, Intimacy, 0)

    FanData();
    ORVEX_RECORD_MEMBERS(ORVEX_FAN_DATA_MEMBERS)
};

}  // namespace Orvex::Data
