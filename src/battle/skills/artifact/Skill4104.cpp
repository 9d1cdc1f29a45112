// After each extra strike of 4101 the owner regains its own physical heal value over 1 s.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

// Heals the owner when Skill4101 reports a strike. Init prepares the skill's own attributes, and
// the handler registered in InitProc reads the heal value from them at each report.
class Skill4104 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        InitOwn(_skillAttr);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        Announce(this, &Skill4104::OnParentTakeDamage);
    }

private:
    // Skill4101 sends an empty argument, and only when it had a target, so the heal does not
    // depend on the damage dealt.
    void OnParentTakeDamage(const std::any&) {
        _person->RestoreHp(_skillAttr.SkillRestoreHpPhysical, 1.0f, _person);
    }

    SkillAttribute _skillAttr;
};

ORVEX_SKILL(4104, Skill4104)

}  // namespace Orvex::Data
