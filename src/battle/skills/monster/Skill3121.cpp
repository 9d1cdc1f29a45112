// Monster skill 3121: the life drain of 3120 with its own effect.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3120.h"

namespace Orvex::Data {

class Skill3121 final : public Skill3120 {
public:
};

ORVEX_SKILL(3121, Skill3121)

}  // namespace Orvex::Data
