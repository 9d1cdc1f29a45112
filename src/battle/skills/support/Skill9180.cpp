// Team passive 9180: the owner's attack ratio (buff 101) while the line-up holds exactly one archer.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9180 final : public TeamMakeUpPassive {
protected:
    bool Counted(Config::SupporterCareer career) const override {
        return career == Config::SupporterCareer::Archer;
    }
};

ORVEX_SKILL(9180, Skill9180)

}  // namespace Orvex::Data
