// Race passive 10054: 10050's bonus against the Elf race.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill10050.h"

namespace Orvex::Data {

class Skill10054 final : public Skill10050 {
public:
    MonsterRacial AttackRacial() const override { return MonsterRacial::Elf; }
};

ORVEX_SKILL(10054, Skill10054)

}  // namespace Orvex::Data
