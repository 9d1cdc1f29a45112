// Heal over time of an assister, on the actor it assists, without the attack gain.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/HealOverTime.h"

namespace Orvex::Data {

class Skill6811 final : public HealOverTime<SkillBaseAssister> {};

ORVEX_SKILL(6811, Skill6811)

}  // namespace Orvex::Data
