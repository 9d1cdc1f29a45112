// A duration-only status on the ally the target search chose.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6120 final : public DurationStatusSkill<SkillBaseSupport> {};

ORVEX_SKILL(6120, Skill6120)

}  // namespace Orvex::Data
