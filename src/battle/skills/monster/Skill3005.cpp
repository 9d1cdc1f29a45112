// Monster skill 3005: the frontal slam of 3004 with its own effect.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3004.h"

namespace Orvex::Data {

class Skill3005 final : public Skill3004 {
public:
};

ORVEX_SKILL(3005, Skill3005)

}  // namespace Orvex::Data
