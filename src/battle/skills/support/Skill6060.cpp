// An attack status on the whole team: every person of the owner's friend list, the owner among
// them.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6060 final : public AttackStatusSkill<SkillBaseSupport> {
protected:
    std::vector<Person*> Receivers(Person*) override {
        auto* attack = _person->personAtk();
        return attack != nullptr ? attack->GetFriends() : std::vector<Person*>{};
    }
};

ORVEX_SKILL(6060, Skill6060)

}  // namespace Orvex::Data
