// Rune 1055 of hero skill 511: the burst's circle gets radius A[0] of the rune's row, and at the
// begin the rune's own burst plays in place of the skill's (3 s at the hero).
#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill1055 final : public SkillBasePassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1055"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        _newRange = SkillRange::ShapeValues(*cfgData, 1)[0];
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(_person, 1055, {_newRange},
                              HeroRuneLink::CallBackOf(this, &Skill1055::PlayEffectCallBack));
    }

private:
    void PlayEffectCallBack(const std::any&) {
        BattleServices::PlayEffectAtPos(effectPrefab(), _person->cachedTransform(), 3, 1, true);
    }

    float _newRange = 0;
};

ORVEX_SKILL(1055, Skill1055)

}  // namespace Orvex::Data
