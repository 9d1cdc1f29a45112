// Monster skill 3001: the summons of 3000 on a full ring of radius 7 around the summoner's current
// attack target; without a target nobody is summoned.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/monster/Skill3000.h"

namespace Orvex::Data {

class Skill3001 final : public Skill3000 {
public:
    float RADIUS() const override { return 7; }
    float DEGREEN() const override { return 360; }
    platform::Transform* SpawnedCenter() const override {
        auto* attack = _person->personAtk();
        auto* target = attack != nullptr ? attack->TargetPerson() : nullptr;
        return target != nullptr ? target->GetTransform() : nullptr;
    }
    std::string SpawnEffect() const override { return "Client/Characters/skilleffect_3001"; }
};

ORVEX_SKILL(3001, Skill3001)

}  // namespace Orvex::Data
