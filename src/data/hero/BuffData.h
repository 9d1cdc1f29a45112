// One attribute value of an actor: the attribute (buff) id and its value.
#pragma once

#include <array>
#include <cstdint>

namespace Orvex::Data {

class BuffData {
public:
    BuffData() = default;
    BuffData(std::uint32_t id, float value) : ID(id), value(value) {}

    float ActualValue() const { return value; }

    // The global entries, which re-initialisation leaves to their own setters.
    static constexpr std::array<std::uint32_t, 4> INTERNAL_BUFF{1, 2, 3, 4};
    // Every id an actor's attribute table holds, in table order: 1-4, 100-142, 150-164, 200-204.
    static const std::array<std::uint32_t, 67> ALL_BUFF_ID;

    std::uint32_t ID = 0;
    float value = 0.0f;
};

}  // namespace Orvex::Data
