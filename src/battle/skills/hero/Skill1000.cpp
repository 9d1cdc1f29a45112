// Rune 1000 of hero skill 500: its level's first value becomes the strike's ratio.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1000 final : public SkillBaseRune {};

ORVEX_SKILL(1000, Skill1000)

}  // namespace Orvex::Data
