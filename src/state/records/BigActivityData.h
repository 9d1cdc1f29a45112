// The treasure activity state.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BigActivityData final {
public:
#define ORVEX_BIG_ACTIVITY_DATA_MEMBERS(X)

    BigActivityData();
    ORVEX_RECORD_MEMBERS(ORVEX_BIG_ACTIVITY_DATA_MEMBERS)
};

}  // namespace Orvex::Data
