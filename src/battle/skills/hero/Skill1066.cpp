// Rune 1066 of hero skill 513: its level's first value is the flurry's ratio while one enemy is
// left.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1066 final : public SkillBaseRune {};

ORVEX_SKILL(1066, Skill1066)

}  // namespace Orvex::Data
