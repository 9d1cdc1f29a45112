// Rune 1076 of hero skill 515: its level's first value, truncated, is added to the slam's charges (the most and those at hand).
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1076 final : public SkillBaseRune {};

ORVEX_SKILL(1076, Skill1076)

}  // namespace Orvex::Data
