// Race passive 10055: 10050's bonus against the Giant race.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill10050.h"

namespace Orvex::Data {

class Skill10055 final : public Skill10050 {
public:
    MonsterRacial AttackRacial() const override { return MonsterRacial::Giant; }
};

ORVEX_SKILL(10055, Skill10055)

}  // namespace Orvex::Data
