// Rune 1070 of hero skill 514: its level's first value is the dash's damage ratio.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1070 final : public SkillBaseRune {};

ORVEX_SKILL(1070, Skill1070)

}  // namespace Orvex::Data
