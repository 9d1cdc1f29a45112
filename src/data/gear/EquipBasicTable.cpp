/*
 * Indexes each promotion row's attribute blocks by slot and evaluates the linear growth formula of
 * a single attribute. The index points into Contents() and recognises rows by address, so the slot
 * look-up needs Prepare to have run and a row of this table, not a copy.
 */
#include "data/gear/EquipBasicTable.h"

#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"
#include "framework/FlintLog.h"

namespace Orvex::Config {

void EquipBasicTable::Prepare() {
    slots_.clear();
    for (const auto& e : Contents()) {
        std::unordered_map<std::uint32_t, const AttributeInfo*> bySlot;
        for (const auto& block : e.value().attribute())
            UniqueKey::Add(bySlot, block.slot(), &block);
        slots_.insert_or_assign(&e.value(), std::move(bySlot));
    }
}

const AttributeInfo& EquipBasicTable::GetAttributeInfoBySlot(const OneEquipBasicEntry& row,
                                                             std::uint32_t slot) const {
    // An unprepared row and a missing slot end in the same throw, so the message names the slot
    // even when the row was the unknown part.
    auto prepared = slots_.find(&row);
    if (prepared != slots_.end()) {
        auto it = prepared->second.find(slot);
        if (it != prepared->second.end())
            return *it->second;
    }
    throw std::runtime_error("部位不应为" + std::to_string(slot));
}

float EquipBasicTable::Calculate(const AttributeInfo::OneAttribute& attribute,
                                 std::uint32_t level) {
    if (attribute.denominator() == 0) {
        // A zero divisor would make the value infinite or NaN and poison every sum it joins: no growth.
        Flint::FlintLog::LogWarning("equipment attribute " + std::to_string(attribute.type()) +
                                    " has denominator 0; its growth counts as 0");
        return static_cast<float>(attribute.constant());
    }
    // Converting before subtracting keeps level 0 from wrapping round; its factor is -1. Numerator
    // 30, Denominator 10 and Constant 5 give 5 at level 1 and 14 at level 4.
    const float l = static_cast<float>(level);
    const float g = (l - 1.0f) * static_cast<float>(attribute.numerator());
    const float q = g / static_cast<float>(attribute.denominator());
    return q + static_cast<float>(attribute.constant());
}

}  // namespace Orvex::Config
