// Rune 1067 of hero skill 513: each kill of the flurry cuts the remaining cool-down by its level's
// first value in seconds.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1067 final : public SkillBaseRune {};

ORVEX_SKILL(1067, Skill1067)

}  // namespace Orvex::Data
