// Rune 1007 of hero skill 501: its level's first value is the HP share under which both strikes are critical.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1007 final : public SkillBaseRune {};

ORVEX_SKILL(1007, Skill1007)

}  // namespace Orvex::Data
