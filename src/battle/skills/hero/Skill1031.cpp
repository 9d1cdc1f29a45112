// Rune 1031 of hero skill 506: the supporters get 1 minus its level's first value of each of the four
// bonuses during the boost. Its look is preloaded only.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1031 final : public SkillBaseRune {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1031"; }
};

ORVEX_SKILL(1031, Skill1031)

}  // namespace Orvex::Data
