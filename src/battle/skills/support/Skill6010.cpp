// Single strike: one skill hit on the target, none when it is gone or dead by then.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillRegistry.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Skill6010 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        _target = target;
        TakeDamage();
    }

private:
    void TakeDamage() {
        auto* target = _target.Get();
        if (target == nullptr || target->isDie())
            return;
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), false,
                                   true, IsPhysicalHurt());
    }

    platform::WeakRef<Person> _target;
};

ORVEX_SKILL(6010, Skill6010)

}  // namespace Orvex::Data
