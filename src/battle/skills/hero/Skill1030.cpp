// Rune 1030 of hero skill 506: its level's first value is added to the damage reduction during the boost.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1030 final : public SkillBaseRune {};

ORVEX_SKILL(1030, Skill1030)

}  // namespace Orvex::Data
