// Race passive 10053: 10050's bonus against the Undead race.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill10050.h"

namespace Orvex::Data {

class Skill10053 final : public Skill10050 {
public:
    MonsterRacial AttackRacial() const override { return MonsterRacial::Undead; }
};

ORVEX_SKILL(10053, Skill10053)

}  // namespace Orvex::Data
