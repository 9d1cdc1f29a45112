// Monster skill 3005: the frontal slam of 3004 with its own effect.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3004.h"

namespace Orvex::Data {

class Skill3005 final : public Skill3004 {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_3005"; }
};

ORVEX_SKILL(3005, Skill3005)

}  // namespace Orvex::Data
