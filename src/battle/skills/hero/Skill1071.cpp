// Rune 1071 of hero skill 514: the first enemy each dash hits takes the hit with the ratio raised by its level's first value.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1071 final : public SkillBaseRune {};

ORVEX_SKILL(1071, Skill1071)

}  // namespace Orvex::Data
