// Counter passive 10002: the owner's magic hits land on actors made immune to them by the monster
// passive 2014 (bit 1 of the owner's anti-mask). The bit is shared: another skill setting it loses
// it too when this one goes.
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Skill10002 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _owner = owner;
        owner->AddAgainstHitLessMagic(1);
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        if (auto* owner = _owner.Get())
            owner->RemoveAgainstHitlessMagic(1);
    }

private:
    platform::WeakRef<Person> _owner;
};

ORVEX_SKILL(10002, Skill10002)

}  // namespace Orvex::Data
