// Passive of the strike 6710: hands it the ratio of its second strike after a critical hit.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/PartnerPassive.h"
#include "battle/skills/support/Skill6710.h"

namespace Orvex::Data {

class Skill6720 final : public PartnerPassive {
protected:
    std::string PartnerEffect() const override { return Skill6710::SECOND_EFFECT; }
};

ORVEX_SKILL(6720, Skill6720)

}  // namespace Orvex::Data
