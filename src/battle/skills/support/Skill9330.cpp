// Team passive 9330: the owner's buff 204 while the hero's HP share is at or above the threshold.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9330 final : public HeroHpPassive {
protected:
    bool Holds(float ratio) const override { return ratio >= _trigHpRatio; }
    std::uint32_t BuffId() const override { return 204; }
};

ORVEX_SKILL(9330, Skill9330)

}  // namespace Orvex::Data
