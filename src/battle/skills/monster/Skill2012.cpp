// Monster passive 2012: V[0][0] on the owner's attack and skill-attack ratios while the skill lives.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

class Skill2012 final : public StatPassive {
protected:
    std::vector<std::uint32_t> BuffIds() const override { return {101, 112}; }
};

ORVEX_SKILL(2012, Skill2012)

}  // namespace Orvex::Data
