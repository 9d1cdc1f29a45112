// Rune of the marking bolt 6510, without code of its own: it hands its level's values to the bolt,
// whose first is the ratio of the mark's most damage.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill6520 final : public SkillBaseRune {};

ORVEX_SKILL(6520, Skill6520)

}  // namespace Orvex::Data
