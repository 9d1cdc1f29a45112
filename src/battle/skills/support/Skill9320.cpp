// Team passive 9320: every supporter's attack ratio (buff 101) while the line-up holds exactly one
// oracle. Those present at the switch-on get the amount and only they lose it at the switch-off: a
// supporter joining in between keeps its base.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9320 final : public TeamMakeUpPassive {
protected:
    bool Counted(Config::SupporterCareer career) const override {
        return career == Config::SupporterCareer::Oracle;
    }
    bool WholeTeam() const override { return true; }
};

ORVEX_SKILL(9320, Skill9320)

}  // namespace Orvex::Data
