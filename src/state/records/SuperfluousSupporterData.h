// Surplus copies of one supporter that can be sold.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class SuperfluousSupporterData final {
public:
#define ORVEX_SUPERFLUOUS_SUPPORTER_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)                      \
    X(R, std::int32_t, Count, 0)

    SuperfluousSupporterData();
    ORVEX_RECORD_MEMBERS(ORVEX_SUPERFLUOUS_SUPPORTER_DATA_MEMBERS)
};

}  // namespace Orvex::Data
