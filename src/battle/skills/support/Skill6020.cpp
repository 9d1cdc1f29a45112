// Shield on a wounded ally: at or below a share of its HP.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6020 final : public ShieldSkill<SkillBaseSupportAttack> {};

ORVEX_SKILL(6020, Skill6020)

}  // namespace Orvex::Data
