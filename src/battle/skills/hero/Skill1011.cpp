// Rune 1011 of hero skill 502: its level's first value, truncated, is the number of extra charges.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1011 final : public SkillBaseRune {};

ORVEX_SKILL(1011, Skill1011)

}  // namespace Orvex::Data
