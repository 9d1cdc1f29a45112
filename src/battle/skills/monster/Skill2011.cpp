// Monster passive 2011: V[0][0] on the owner's maximum-HP ratio while the skill lives.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

class Skill2011 final : public StatPassive {
protected:
    std::vector<std::uint32_t> BuffIds() const override { return {106}; }
};

ORVEX_SKILL(2011, Skill2011)

}  // namespace Orvex::Data
