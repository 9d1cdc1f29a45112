#include "battle/skills/support/SupportSetUp.h"

#include "battle/skills/SkillRange.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

SkillRangeCircle* SupportSetUp::Circle(Person& owner, const Config::OneSkill& row) {
    return SupportSkills::AreaSized(row, 1) ? SkillRangeCircle::FromArea(owner, row) : nullptr;
}

}  // namespace Orvex::Data
