// Passive of the sweeps 6660: every enemy a sweep struck gets the row's status carrying the
// passive's skill damage value (physical or magic by the supporter's attack type),
// [value, duration, owner, physical, radius].
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/StruckList.h"

namespace Orvex::Data {

class Skill6670 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _skillAttr.Init(1, SkillLevel::V(*_cfgData, _levelIndex, 0, 0), _person->PersonAttr(), 0);
        _duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
        // The radius is the first of the shape values at index 1 and is handed on with the status;
        // this class does no area search of its own.
        _range = SkillRange::ShapeValues(*_cfgData, 1)[0];
    }
    void InitProc() override {
        SkillBasePassiveSupport::InitProc();
        // Skill6660 keeps its callback for this same id, which is what links a sweep to
        // OnParentSkillUse.
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                              HeroRuneLink::CallBackOf(this, &Skill6670::OnParentSkillUse));
    }

    float _duration = 0;
    float _range = 0;

private:
    void OnParentSkillUse(const std::any& enemy) {
        std::vector<Person*> struck;
        // A payload that StruckList cannot read, or an empty list, ends the call before a value is
        // worked out.
        if (!StruckList::Read(enemy, _cfgData->skillid(), struck) || struck.empty())
            return;
        const bool physical = IsPhysicalHurt();
        // Attack type and value are taken once per sweep, so those struck together carry the same
        // numbers.
        const float value = physical ? _skillAttr.SkillAttackPhysical : _skillAttr.SkillAttack;
        const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 0);
        // The arguments are positional and must keep this order and these types. Null entries are
        // passed over, and an enemy listed twice would be tried twice.
        for (Person* person : struck)
            if (person != nullptr)
                person->TryAddEffect(status,
                                     {std::any(value), std::any(_duration), std::any(_person),
                                      std::any(physical), std::any(_range)});
    }

    SkillAttribute _skillAttr;
};

ORVEX_SKILL(6670, Skill6670)

}  // namespace Orvex::Data
