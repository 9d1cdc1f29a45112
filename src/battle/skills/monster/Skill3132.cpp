// Monster skill 3132: the self-heal of 3130 with its own effect.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/Skill3130.h"

namespace Orvex::Data {

class Skill3132 final : public Skill3130 {
public:
};

ORVEX_SKILL(3132, Skill3132)

}  // namespace Orvex::Data
