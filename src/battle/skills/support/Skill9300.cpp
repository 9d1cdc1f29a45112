// Team passive 9300: the damage the owner deals to Fire, Water and Wood targets rises by a share.
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9300 final : public DamageRaisePassive {
protected:
    bool Raises(const Person& target) const override {
        const auto element = target.Element();
        return element == Config::ElementType::Fire || element == Config::ElementType::Water ||
               element == Config::ElementType::Wood;
    }
};

ORVEX_SKILL(9300, Skill9300)

}  // namespace Orvex::Data
