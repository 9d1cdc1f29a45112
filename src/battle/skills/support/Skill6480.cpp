// Team heal of the shadow jump strike 6470: at every reappearance the hero of the supporter is
// healed over 0.5 s, by the physical heal value for a physically attacking supporter and the magic
// one otherwise.
#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill6480 final : public SkillBasePassiveSupport {
public:
    static constexpr float HEAL_SECONDS = 0.5f;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _skillAttr.Init(1, SkillLevel::V(*_cfgData, _levelIndex, 0, 0), _person->PersonAttr(),
                        SkillLevel::S(*_cfgData, _levelIndex, 0, 0));
    }
    void InitProc() override {
        SkillBasePassiveSupport::InitProc();
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                              HeroRuneLink::CallBackOf(this, &Skill6480::OnParentSkillUsed));
    }

private:
    void OnParentSkillUsed(const std::any&) {
        const float heal =
            IsPhysicalHurt() ? _skillAttr.SkillRestoreHpPhysical : _skillAttr.SkillRestoreHp;
        _person->RestoreHp(heal, HEAL_SECONDS, _person);
    }

    SkillAttribute _skillAttr;
};

ORVEX_SKILL(6480, Skill6480)

}  // namespace Orvex::Data
