// Passive of the rolling ball 6780: hands it the stun time of its ticks.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/PartnerPassive.h"
#include "battle/skills/support/Skill6780.h"

namespace Orvex::Data {

class Skill6790 final : public PartnerPassive {
protected:
    std::string PartnerEffect() const override { return Skill6780::STUN_BALL_EFFECT; }
};

ORVEX_SKILL(6790, Skill6790)

}  // namespace Orvex::Data
