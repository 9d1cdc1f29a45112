// Passive of the dash 6840: hands it the chance of its second dash back.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/PartnerPassive.h"

namespace Orvex::Data {

class Skill6850 final : public PartnerPassive {};

ORVEX_SKILL(6850, Skill6850)

}  // namespace Orvex::Data
