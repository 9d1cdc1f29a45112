// Rune 1061 of hero skill 512: its level's first value is the strike's ratio while one enemy is
// left.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1061 final : public SkillBaseRune {};

ORVEX_SKILL(1061, Skill1061)

}  // namespace Orvex::Data
