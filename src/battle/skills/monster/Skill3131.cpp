// Monster skill 3131: the self-heal of 3130 with its own effect.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3130.h"

namespace Orvex::Data {

class Skill3131 final : public Skill3130 {
public:
};

ORVEX_SKILL(3131, Skill3131)

}  // namespace Orvex::Data
