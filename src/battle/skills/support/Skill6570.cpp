// Strike ahead, then heal: every enemy in the rectangle before the supporter takes one hit, then the
// supporter heals itself over a second (also when nothing was struck); the actor's passive 6580
// hears the struck list after each strike.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/StruckList.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6570 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr std::uint32_t PASSIVE_ID = 6580;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _restoreAttr.Init(1, V(0, 1), _person->PersonAttr(), StaticValue);
        _range = SupportSkills::FrontRectangle(*_person, *_cfgData);
        _skillRange = _range;
        HeroRuneLink::KeepCallBack(owner, PASSIVE_ID, _onSkillUse, _Subs);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        TakeDamage();
    }

private:
    void TakeDamage() {
        auto targets = SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(),
                                              IsPhysicalHurt());
        const float heal =
            IsPhysicalHurt() ? _restoreAttr.SkillRestoreHpPhysical : _restoreAttr.SkillRestoreHp;
        _person->RestoreHp(heal, 1, _person);
        if (_onSkillUse)
            _onSkillUse(StruckList::Of(std::move(targets)));
    }

    SkillAttribute _restoreAttr;
    SkillRangeRectangle* _range = nullptr;
    RuneCallBack _onSkillUse;
};

ORVEX_SKILL(6570, Skill6570)

}  // namespace Orvex::Data
