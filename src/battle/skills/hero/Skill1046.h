// Rune 1046 of hero skill 509: its level's first value raises the skill-damage increase for a strike
// that hits at most HIT_COUNT enemies.
#pragma once

#include <cstdint>

#include "battle/skills/SkillBasePassive.h"

namespace Orvex::Data {

class Skill1046 final : public SkillBaseRune {
public:
    static constexpr std::int32_t HIT_COUNT = 3;
};

}  // namespace Orvex::Data
