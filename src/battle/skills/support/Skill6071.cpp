// A ratio status on the assisted fighter.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6071 final : public RatioStatusSkill<SkillBaseAssister> {};

ORVEX_SKILL(6071, Skill6071)

}  // namespace Orvex::Data
