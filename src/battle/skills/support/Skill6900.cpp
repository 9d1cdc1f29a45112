// Passive of the hovering ball 6890: hands it the seconds it lengthens the ball by.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/PartnerPassive.h"

namespace Orvex::Data {

class Skill6900 final : public PartnerPassive {};

ORVEX_SKILL(6900, Skill6900)

}  // namespace Orvex::Data
