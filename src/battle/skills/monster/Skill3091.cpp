// Monster skill 3091: the circular slam of 3090 with its own effect.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3090.h"

namespace Orvex::Data {

class Skill3091 final : public Skill3090 {
public:
};

ORVEX_SKILL(3091, Skill3091)

}  // namespace Orvex::Data
