// A battle message on the message broker: the actor `ownerId` now has these buff values (the list is
// the owner's own, refilled in place by each update).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/hero/BuffData.h"

namespace Orvex::Data {

struct MessageParamBuffChange {
    std::uint32_t ownerId = 0;
    std::shared_ptr<std::vector<BuffData>> newBuff;
    bool IsTowerBuff = false;
};

}  // namespace Orvex::Data
