// Team passive 9130: the owner's buff 113 while the line-up holds exactly one mage.
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill9130 final : public TeamMakeUpPassive {
protected:
    bool Counted(Config::SupporterCareer career) const override {
        return career == Config::SupporterCareer::Mage;
    }
    std::uint32_t BuffId() const override { return 113; }
};

ORVEX_SKILL(9130, Skill9130)

}  // namespace Orvex::Data
