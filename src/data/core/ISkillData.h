// The view of one learned skill that character views hand out: its id, level and the rune set on it.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class ISkillData {
public:
    virtual ~ISkillData() = default;
    virtual std::uint32_t GetLevel() const = 0;
    virtual std::uint32_t GetId() const = 0;
    virtual std::uint32_t GetRune() const = 0;
};

}  // namespace Orvex::Data
