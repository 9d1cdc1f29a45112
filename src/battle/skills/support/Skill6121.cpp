// A duration-only status on the assisted fighter.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6121 final : public DurationStatusSkill<SkillBaseAssister> {};

ORVEX_SKILL(6121, Skill6121)

}  // namespace Orvex::Data
