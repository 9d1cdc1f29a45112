// Race passive 10051: 10050's bonus against the Orc race.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill10050.h"

namespace Orvex::Data {

class Skill10051 final : public Skill10050 {
public:
    MonsterRacial AttackRacial() const override { return MonsterRacial::Orc; }
};

ORVEX_SKILL(10051, Skill10051)

}  // namespace Orvex::Data
