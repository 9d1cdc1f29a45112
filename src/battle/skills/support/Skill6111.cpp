// A repeated-heal status on the assisted fighter.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6111 final : public RepeatHealSkill<SkillBaseAssister> {};

ORVEX_SKILL(6111, Skill6111)

}  // namespace Orvex::Data
