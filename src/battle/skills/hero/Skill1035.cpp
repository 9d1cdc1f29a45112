// Rune 1035 of hero skill 507: its level's first value, truncated, is the number of hits a shield blocks.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1035 final : public SkillBaseRune {};

ORVEX_SKILL(1035, Skill1035)

}  // namespace Orvex::Data
