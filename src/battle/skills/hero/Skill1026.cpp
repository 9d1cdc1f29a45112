// Rune 1026 of hero skill 505: its level's first value is added to the attack ratios during the guard.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1026 final : public SkillBaseRune {};

ORVEX_SKILL(1026, Skill1026)

}  // namespace Orvex::Data
