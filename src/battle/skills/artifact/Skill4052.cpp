// After every strike of the combo the owner's next V[0][0] normal hits deal (1 + V[0][1]) times
// their damage; each strike refills the count, unspent hits are not carried over.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4052 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _count = static_cast<std::int32_t>(V(0, 0));
        addRation = V(0, 1);
        _hook.Attach(*owner, owner->OnChangeNormalDamage, [this](float damage, Person* target) {
            return OnChangeDamage(damage, target);
        });
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        Announce(this, &Skill4052::OnAtifactSkillSuccess);
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _hook.Detach();
    }

private:
    void OnAtifactSkillSuccess(const std::any&) { _currentCount = _count; }
    float OnChangeDamage(float damage, Person*) {
        if (_currentCount <= 0)
            return damage;
        --_currentCount;
        return damage * (1 + addRation);
    }

    std::int32_t _count = 0;
    float addRation = 0;
    std::int32_t _currentCount = 0;
    HeldHook _hook;
};

ORVEX_SKILL(4052, Skill4052)

}  // namespace Orvex::Data
