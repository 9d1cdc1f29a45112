// A ratio status on the ally the target search chose.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6070 final : public RatioStatusSkill<SkillBaseSupport> {};

ORVEX_SKILL(6070, Skill6070)

}  // namespace Orvex::Data
