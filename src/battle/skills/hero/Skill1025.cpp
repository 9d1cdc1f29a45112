// Rune 1025 of hero skill 505: its level's first value replaces the guard's damage reduction.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1025 final : public SkillBaseRune {};

ORVEX_SKILL(1025, Skill1025)

}  // namespace Orvex::Data
