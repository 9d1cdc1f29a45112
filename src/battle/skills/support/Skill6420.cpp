// Passive of the piercing strike 6410: a damage status of its own magic value on every enemy the
// strike hit, [value, duration, owner, least interval].
#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

// Waits for the strike to call it: Init reads the row's values, InitProc publishes
// OnParentSkillUsed under this skill's id, and the strike later passes in the list it hit. The
// status value comes from this passive's own _skillAttr, so the falling ratio the strike sets on
// its attribute for each enemy does not reach it.
class Skill6420 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
        _minInternal = SkillLevel::V(*_cfgData, _levelIndex, 0, 2);
        // cfgData has been moved from by now, so the row is read through the _cfgData member.
        _skillAttr.Init(_cfgData->cooldown(), SkillLevel::V(*_cfgData, _levelIndex, 0, 0),
                        _person->PersonAttr(), SkillLevel::S(*_cfgData, _levelIndex, 0, 0));
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                              HeroRuneLink::CallBackOf(this, &Skill6420::OnParentSkillUsed));
    }

    float _duration = 0;
    float _minInternal = 0;

private:
    void OnParentSkillUsed(const std::any& obj) {
        const std::vector<Person*>* hit = nullptr;
        // Passing false asks for a real list; 6440 passes true and handles a null one. The loop
        // below dereferences hit unchecked, so it relies on this test.
        if (!SupportSkills::PersonsArgument(obj, _cfgData->skillid(), false, hit))
            return;
        const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 0);
        const float value = _skillAttr.SkillAttack;
        for (Person* person : *hit)
            person->TryAddEffect(status, {std::any(value), std::any(_duration), std::any(_person),
                                          std::any(_minInternal)});
    }

    SkillAttribute _skillAttr;
};

ORVEX_SKILL(6420, Skill6420)

}  // namespace Orvex::Data
