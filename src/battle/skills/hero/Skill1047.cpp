// Rune 1047 of hero skill 509: its level's first value is the share of the hero's skill attack healed per enemy struck.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1047 final : public SkillBaseRune {};

ORVEX_SKILL(1047, Skill1047)

}  // namespace Orvex::Data
