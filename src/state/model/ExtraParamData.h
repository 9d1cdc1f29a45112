// The purchase counter of one gift-charge entry; a bare construction gives key 1 and count 2,
// so every creator sets both.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ExtraParamData final {
public:
#define ORVEX_EXTRA_PARAM_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Key, 1)           \
    X(R, std::int32_t, Value, 2)

    ExtraParamData();
    ORVEX_RECORD_MEMBERS(ORVEX_EXTRA_PARAM_DATA_MEMBERS)
};

}  // namespace Orvex::Data
