/*
 * Only registers the rune; its behaviour is inherited from SkillBaseRune.
 */
#include "battle/skills/hero/Skill1046.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

ORVEX_SKILL(1046, Skill1046)

}  // namespace Orvex::Data
