// One equipment piece: its own id, its kind (key of the equipment table), level, quality and the
// level it dropped at (0 when not recorded).
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class EquipData final {
public:
#define ORVEX_EQUIP_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)      \
    X(V, std::uint32_t, EID, 0)     \
    X(V, std::uint32_t, Level, 0)   \
    X(V, std::uint32_t, Quality, 0) \
    X(V, std::uint32_t, DropLevel, 0)

    EquipData();
    ORVEX_RECORD_MEMBERS(ORVEX_EQUIP_DATA_MEMBERS)
};

}  // namespace Orvex::Data
