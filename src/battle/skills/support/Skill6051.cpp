// A heal status on the assisted fighter.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6051 final : public HealStatusSkill<SkillBaseAssister> {};

ORVEX_SKILL(6051, Skill6051)

}  // namespace Orvex::Data
