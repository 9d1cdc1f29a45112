// Monster skill 3041: the barrage of 3040 with its own blast effect.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3040.h"

namespace Orvex::Data {

class Skill3041 final : public Skill3040 {
public:
};

ORVEX_SKILL(3041, Skill3041)

}  // namespace Orvex::Data
