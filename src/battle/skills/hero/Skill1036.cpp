// Rune 1036 of hero skill 507: its level's first value is added to the skill-damage reduction while the shield stands.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1036 final : public SkillBaseRune {};

ORVEX_SKILL(1036, Skill1036)

}  // namespace Orvex::Data
