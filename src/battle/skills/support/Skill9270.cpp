// Team passive 9270: the owner's attack ratio (buff 101) while the line-up holds exactly one mage,
// archer or oracle.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9270 final : public TeamMakeUpPassive {
protected:
    bool Counted(Config::SupporterCareer career) const override {
        return career == Config::SupporterCareer::Mage ||
               career == Config::SupporterCareer::Archer ||
               career == Config::SupporterCareer::Oracle;
    }
};

ORVEX_SKILL(9270, Skill9270)

}  // namespace Orvex::Data
