// Monster passive 2013: physical hits on the owner do nothing, except from an attacker whose anti-mask
// holds bit 1 too (the counter skill 10001).
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

class Skill2013 final : public HitlessPassive {
protected:
    bool Magic() const override { return false; }
};

ORVEX_SKILL(2013, Skill2013)

}  // namespace Orvex::Data
