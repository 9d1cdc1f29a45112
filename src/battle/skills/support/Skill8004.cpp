// The ratio status of 8000 on its own rows.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill8000.h"

namespace Orvex::Data {

class Skill8004 final : public Skill8000 {};

ORVEX_SKILL(8004, Skill8004)

}  // namespace Orvex::Data
