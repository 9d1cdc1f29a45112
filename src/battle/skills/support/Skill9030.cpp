// Team passive 9030: the owner's buff 159 while the hero's HP share is at or below the threshold.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9030 final : public HeroHpPassive {
protected:
    bool Holds(float ratio) const override { return ratio <= _trigHpRatio; }
    std::uint32_t BuffId() const override { return 159; }
};

ORVEX_SKILL(9030, Skill9030)

}  // namespace Orvex::Data
