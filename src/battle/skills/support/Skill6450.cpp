// Rectangle strike: one hit on the enemies in the rectangle ahead of the supporter; the passive
// 6460 is called after every use, whether or not anything was hit.
#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

// Each use plays the effect, lands one area hit and then calls whatever callback passive 6460
// published, with an empty argument because that passive looks for its own enemies.
class Skill6450 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6460;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SupportSkills::Rectangle(*_person, *_cfgData);
        _skillRange = _range;
        HeroRuneLink::KeepCallBack(owner, PASSIVE_ID, _onSkillUse, _Subs);
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        _range = nullptr;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        BattleServices::PlayEffectAtPos(effectPrefab(), _person->GetTransform(), 3, 1, false);
        // The hit comes before the callback, so 6460 works from the HP that is left. With 1000 HP,
        // a strike of 200 and a share of 0.1, it takes 80, not 100.
        SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(), IsPhysicalHurt());
        // The callback stays empty when no passive has supplied one, and calling an empty one
        // would throw if it is a std::function.
        if (_onSkillUse)
            _onSkillUse(std::any());
    }

private:
    SkillRangeRectangle* _range = nullptr;
    RuneCallBack _onSkillUse;
};

ORVEX_SKILL(6450, Skill6450)

}  // namespace Orvex::Data
