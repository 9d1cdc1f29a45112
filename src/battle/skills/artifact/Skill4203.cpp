// Hands 4202 the extra damage of its stacking status: its own skill attack (ratio V[0][0]) at the
// moment of the set-up.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4203 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        InitOwn(_skillAttr);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(_person, 4203, {_skillAttr.SkillAttack}, nullptr);
    }

private:
    SkillAttribute _skillAttr;
};

ORVEX_SKILL(4203, Skill4203)

}  // namespace Orvex::Data
