// Race passive 10052: 10050's bonus against the Demon race.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill10050.h"

namespace Orvex::Data {

class Skill10052 final : public Skill10050 {
public:
    MonsterRacial AttackRacial() const override { return MonsterRacial::Demon; }
};

ORVEX_SKILL(10052, Skill10052)

}  // namespace Orvex::Data
