// The assist slot's shield on the assisted fighter.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6021 final : public ShieldSkill<SkillBaseAssister> {};

ORVEX_SKILL(6021, Skill6021)

}  // namespace Orvex::Data
