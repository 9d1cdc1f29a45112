// Monster passive 2001: V[0][0] on the owner's skill-damage reduction while the skill lives.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

class Skill2001 final : public StatPassive {
protected:
    std::vector<std::uint32_t> BuffIds() const override { return {122}; }
};

ORVEX_SKILL(2001, Skill2001)

}  // namespace Orvex::Data
