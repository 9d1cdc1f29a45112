// Rune 1051 of hero skill 510: its level's first value becomes the whirl's ratio.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1051 final : public SkillBaseRune {};

ORVEX_SKILL(1051, Skill1051)

}  // namespace Orvex::Data
