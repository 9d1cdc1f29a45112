// Rune of the freezing bomb 6490, without code of its own: it hands its level's values to the bomb,
// whose first is the ratio against the enemies not frozen.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill6500 final : public SkillBaseRune {};

ORVEX_SKILL(6500, Skill6500)

}  // namespace Orvex::Data
