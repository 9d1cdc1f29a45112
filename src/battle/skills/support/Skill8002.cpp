// The ratio status of 8000 on its own rows.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill8000.h"

namespace Orvex::Data {

class Skill8002 final : public Skill8000 {};

ORVEX_SKILL(8002, Skill8002)

}  // namespace Orvex::Data
