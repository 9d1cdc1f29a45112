// Rune 1042 of hero skill 508: its level's first value is the share of the full cool-down a strike takes off for every target with skills.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1042 final : public SkillBaseRune {};

ORVEX_SKILL(1042, Skill1042)

}  // namespace Orvex::Data
