// Rune 1057 of hero skill 511: after the stuns the hero gets the rune row's first self status with
// (enemies caught × V[0][0], V[0][1]).
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/SelfStatusRune.h"

namespace Orvex::Data {

class Skill1057 final : public SelfStatusRune {};

ORVEX_SKILL(1057, Skill1057)

}  // namespace Orvex::Data
