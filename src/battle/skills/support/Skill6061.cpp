// The attack status of 6060 on the assisted fighter alone.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6061 final : public AttackStatusSkill<SkillBaseAssister> {};

ORVEX_SKILL(6061, Skill6061)

}  // namespace Orvex::Data
