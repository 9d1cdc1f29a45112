// Rune 1041 of hero skill 508: a strike that interrupted a cast gives the hero the rune row's first
// self status with [V[0][0], V[0][1]]. Its look is preloaded only.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/SelfStatusRune.h"

namespace Orvex::Data {

class Skill1041 final : public SelfStatusRune {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1041"; }
};

ORVEX_SKILL(1041, Skill1041)

}  // namespace Orvex::Data
