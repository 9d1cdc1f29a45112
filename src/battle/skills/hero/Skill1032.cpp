// Rune 1032 of hero skill 506: its level's first value becomes the hero's whole boost, a critical chance bonus.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1032 final : public SkillBaseRune {};

ORVEX_SKILL(1032, Skill1032)

}  // namespace Orvex::Data
