/*
 * Registers Skill8000 under its id; the behaviour is in the header.
 */
#include "battle/skills/support/Skill8000.h"

#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

ORVEX_SKILL(8000, Skill8000)

}  // namespace Orvex::Data
