// Team passive 9310: the owner's buff 113 while its target stands nearly alone.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9310 final : public LoneTargetPassive {
protected:
    float Amount() const override { return _addRatio; }
    std::uint32_t BuffId() const override { return 113; }
};

ORVEX_SKILL(9310, Skill9310)

}  // namespace Orvex::Data
