// What the equipment reply rules write into the player's state: the bag of pieces and the eight worn
// slots, item totals, the melt count, owned fashions and the diamond totals. The player store
// implements it.
#pragma once

#include <cstdint>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class EquipProto;

class IEquipStateSink : public IItemCountSink {
public:
    // The bag of owned pieces.
    virtual bool HasEquip(std::uint32_t id) const = 0;
    virtual void AddEquip(const EquipProto& equip) = 0;
    virtual void RemoveEquip(std::uint32_t id) = 0;
    // Slot 1 to 8 wears the bag's piece id, or is empty with 0.
    virtual void SetWornEquip(int slot, std::uint32_t id) = 0;

    // Totals, replaced by the values given.
    virtual void SetMeltCount(std::int32_t value) = 0;
    virtual void SetDiamond(std::int64_t value) = 0;
    virtual void SetDiamondConsume(std::int64_t value) = 0;

    virtual void AddFashion(std::uint32_t id) = 0;
};

}  // namespace Orvex::Data
