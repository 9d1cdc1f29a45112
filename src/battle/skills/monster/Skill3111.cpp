// Monster skill 3111: the marked blast of 3110 with its own effect.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3110.h"

namespace Orvex::Data {

class Skill3111 final : public Skill3110 {
public:
};

ORVEX_SKILL(3111, Skill3111)

}  // namespace Orvex::Data
