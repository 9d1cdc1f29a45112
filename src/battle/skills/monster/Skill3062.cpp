// Monster skill 3062: 3060's self status from its own row.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3060.h"

namespace Orvex::Data {

class Skill3062 final : public Skill3060 {};

ORVEX_SKILL(3062, Skill3062)

}  // namespace Orvex::Data
