// A repeated-heal status on the ally the target search chose.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6110 final : public RepeatHealSkill<SkillBaseSupport> {};

ORVEX_SKILL(6110, Skill6110)

}  // namespace Orvex::Data
