// Monster passive 2014: magic hits on the owner do nothing, except from an attacker whose anti-mask
// holds bit 1 too (the counter skill 10002).
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

class Skill2014 final : public HitlessPassive {
protected:
    bool Magic() const override { return true; }
};

ORVEX_SKILL(2014, Skill2014)

}  // namespace Orvex::Data
