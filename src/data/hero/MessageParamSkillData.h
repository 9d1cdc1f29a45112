// A battle message on the message broker: a hero skill slot (0 to 2, 3 the artifact) now holds this
// skill at this level, with its child skills; the battle flow updates the player's skills from it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace Orvex::Data {

struct MessageParamSkillData {
    std::uint32_t skillId = 0;
    std::int32_t skillLevel = 0;
    std::int32_t skillIndex = 0;
    // None for an empty slot; else child skill id to level (may be empty).
    std::optional<std::map<std::uint32_t, std::uint32_t>> childSkills;
    bool IsTowerBuff = false;
};

}  // namespace Orvex::Data
