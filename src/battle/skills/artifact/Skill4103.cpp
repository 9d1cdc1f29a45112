// Every enemy the owner hits critically, with a normal hit or a skill of its own (not a
// supporter's), takes the row's first enemy status [V[0][0], V[0][1]]; the decision is left as it
// was.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

// Listens to two critical decisions of the owner, one for normal hits and one for skills, and uses
// them as a trigger for a status on the target. Both paths end in OnCalcNormalCritcal, and
// SkillDestroy releases both hooks.
class Skill4103 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _reduceRatio = V(0, 0);
        _duration = V(0, 1);
        // The lambda captures only this and no local of Init, so the coroutine can still run it
        // after Init has returned.
        const auto attach = [this](PersonAttack& attack) {
            _normal.Attach(attack, attack.OnCalcCritcal, [this](Person* target, bool oldValue) {
                return OnCalcNormalCritcal(target, oldValue);
            });
        };
        StartCoroutine(ArtifactSkills::WhenAttackDriver(owner, attach));
        // Without a skill set only the normal-hit hook is made, and critical skill hits then give
        // no status.
        if (auto* set = owner->personSkill())
            _skill.Attach(*set, set->OnCalcCritcal,
                          [this](Person* target, bool oldValue, std::uint32_t skillId) {
                              return OnCalcSkillCritcal(target, oldValue, skillId);
                          });
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        // Both handlers capture this, so they must not outlive the skill.
        _normal.Detach();
        _skill.Detach();
    }

private:
    bool OnCalcNormalCritcal(Person* target, bool oldValue) {
        // A false decision passes through with no status, and a true one without a target stays
        // true but gives nothing. The status is given while the decision is being made, before
        // this handler returns.
        if (oldValue && target != nullptr)
            target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                                 {std::any(_reduceRatio), std::any(_duration)});
        return oldValue;
    }
    bool OnCalcSkillCritcal(Person* target, bool oldValue, std::uint32_t skillId) {
        // Support skills are sorted out before the shared path, so their critical hits keep the
        // decision but leave no status.
        if (PersonSkill::IsSupportSkillId(skillId))
            return oldValue;
        return OnCalcNormalCritcal(target, oldValue);
    }

    float _reduceRatio = 0;
    float _duration = 0;
    HeldHandler<PersonAttack, bool(Person*, bool)> _normal;
    HeldHandler<PersonSkill, bool(Person*, bool, std::uint32_t)> _skill;
};

ORVEX_SKILL(4103, Skill4103)

}  // namespace Orvex::Data
