// Team passive 9350: the damage the owner deals to targets its element restrains rises by a share.
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9350 final : public DamageRaisePassive {
protected:
    bool Raises(const Person& target) const override {
        return Person::IsRestrain(*_person, target);
    }
};

ORVEX_SKILL(9350, Skill9350)

}  // namespace Orvex::Data
