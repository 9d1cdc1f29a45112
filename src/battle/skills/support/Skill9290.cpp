// Team passive 9290: the damage the owner deals to Light and Dark targets rises by a share.
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9290 final : public DamageRaisePassive {
protected:
    bool Raises(const Person& target) const override {
        return target.Element() == Config::ElementType::Light ||
               target.Element() == Config::ElementType::Dark;
    }
};

ORVEX_SKILL(9290, Skill9290)

}  // namespace Orvex::Data
