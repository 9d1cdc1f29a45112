// Aura: a look around the supporter and, for the whole seconds of its duration, one area hit a
// second (the first at once) on the enemies within the circle that moves with the supporter.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/LastingLooks.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

// Casts may overlap: each runs its own coroutine with its own look, while all of them share the
// circle and the duration set in Init.
class Skill6750 final : public SkillBaseSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // The base goes first: the lines below read _person and _cfgData, and the arguments have
        // been moved away by then.
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
        _range = SupportSetUp::Circle(*_person, *_cfgData);
        // The same circle is kept twice, as _range with its full type for the hits here and as
        // _skillRange for the base.
        _skillRange = _range;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        StartCoroutine(TakeDamageCor());
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        _range = nullptr;
        _effectAll.EndAll();
    }

    float _duration = 0;

private:
    platform::Routine TakeDamageCor() {
        auto* look = _effectAll.Add(BattleServices::PlayEffectAtParent(
            effectPrefab(), _person->GetTransform(), 0, {0, 1, 0}, 1));
        // The fraction is dropped: 3.7 gives three hits, at about 0, 1 and 2 s, and a duration
        // under 1 gives none.
        const int ticks = static_cast<int>(_duration);
        for (int tick = 0; tick < ticks; ++tick) {
            SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(),
                                   IsPhysicalHurt());
            // The wait follows the last hit too, so the look of three hits ends at about 3 s.
            co_await platform::WaitForSeconds(1);
        }
        _effectAll.End(look);
    }

    SkillRangeCircle* _range = nullptr;
    LastingLooks _effectAll;
};

ORVEX_SKILL(6750, Skill6750)

}  // namespace Orvex::Data
