// A heal status on the ally the target search chose.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6050 final : public HealStatusSkill<SkillBaseSupport> {};

ORVEX_SKILL(6050, Skill6050)

}  // namespace Orvex::Data
