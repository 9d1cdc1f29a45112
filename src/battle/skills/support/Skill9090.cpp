// Team passive 9090: while the owner's target stands nearly alone, the owner's buff 201 rises by a
// share of its value at the switch-on; the same amount goes at the switch-off.
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9090 final : public LoneTargetPassive {
protected:
    float Amount() const override {
        const auto* attr = _person->PersonAttr();
        return attr != nullptr ? attr->BuffValue(BuffId()) * _addRatio : 0;
    }
    std::uint32_t BuffId() const override { return 201; }
};

ORVEX_SKILL(9090, Skill9090)

}  // namespace Orvex::Data
