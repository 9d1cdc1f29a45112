// Passive of the beam 6760: turns it into the wide ray of its own ratio.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/PartnerPassive.h"
#include "battle/skills/support/Skill6760.h"

namespace Orvex::Data {

class Skill6770 final : public PartnerPassive {
protected:
    std::string PartnerEffect() const override { return Skill6760::RAY_EFFECT; }
};

ORVEX_SKILL(6770, Skill6770)

}  // namespace Orvex::Data
