// Team passive 9020: the owner's attack ratio (buff 101) while the line-up holds exactly one warrior or
// assassin.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9020 final : public TeamMakeUpPassive {
protected:
    bool Counted(Config::SupporterCareer career) const override {
        return career == Config::SupporterCareer::Warrior ||
               career == Config::SupporterCareer::Assassin;
    }
};

ORVEX_SKILL(9020, Skill9020)

}  // namespace Orvex::Data
