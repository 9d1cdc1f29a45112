// One fashion by its config id.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class FashionData final {
public:
#define ORVEX_FASHION_DATA_MEMBERS(X) X(V, std::uint32_t, ID, 0)

    FashionData();
    ORVEX_RECORD_MEMBERS(ORVEX_FASHION_DATA_MEMBERS)
};

}  // namespace Orvex::Data
