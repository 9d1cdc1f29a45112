// Rune 1005 of hero skill 501: its level's first value becomes the strikes' ratio.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1005 final : public SkillBaseRune {};

ORVEX_SKILL(1005, Skill1005)

}  // namespace Orvex::Data
