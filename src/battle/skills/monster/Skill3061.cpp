// Monster skill 3061: 3060's self status from its own row.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3060.h"

namespace Orvex::Data {

class Skill3061 final : public Skill3060 {};

ORVEX_SKILL(3061, Skill3061)

}  // namespace Orvex::Data
