// Passive of the heal 6810: hands it the share of the supporter's attack its healed actors gain.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/PartnerPassive.h"
#include "battle/skills/support/Skill6810.h"

namespace Orvex::Data {

class Skill6820 final : public PartnerPassive {
protected:
    std::string PartnerEffect() const override { return Skill6810::GAIN_EFFECT; }
};

ORVEX_SKILL(6820, Skill6820)

}  // namespace Orvex::Data
