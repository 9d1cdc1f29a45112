// One attribute value of an actor: the attribute (buff) id and its value.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class BuffData {
public:
    BuffData() = default;
    BuffData(std::uint32_t id, float value) : ID(id), value(value) {}

    float ActualValue() const { return value; }

    std::uint32_t ID = 0;
    float value = 0.0f;
};

}  // namespace Orvex::Data
