// Monster passive 2000: V[0][0] on the owner's dodge while the skill lives.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

class Skill2000 final : public StatPassive {
protected:
    std::vector<std::uint32_t> BuffIds() const override { return {119}; }
};

ORVEX_SKILL(2000, Skill2000)

}  // namespace Orvex::Data
