// Rune 1056 of hero skill 511: its level's first value becomes the stun time.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1056 final : public SkillBaseRune {};

ORVEX_SKILL(1056, Skill1056)

}  // namespace Orvex::Data
