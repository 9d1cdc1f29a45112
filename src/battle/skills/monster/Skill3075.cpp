// Monster skill 3075, thrown bombs: a bomb arcs for 0.4 s at every enemy nearer than 20 (height
// counted) to where that enemy stood at the throw, and on landing puts the row's enemy status on
// it: [duration, the skill's values, the caster, the skill id, not physical, the explosion look,
// no announcement]. Bombs still flying when the skill goes vanish without effect.
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/DelayedBlastBolts.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill3075 final : public SkillBase {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr const char* FLY_EFFECT_NAME = "Client/Characters/skilleffect_6730_3";
    static constexpr const char* EXPLODE_EFFECT_NAME = "Client/Characters/skilleffect_6730_4";
    static constexpr const char* USE_EFFECT_NAME = "Client/Characters/skilleffect_6730_1";

    std::int32_t AnimationStateName() const override { return 3075; }
    void Used() override {
        SkillBase::Used();
        BattleServices::PlayEffectAtParent(USE_EFFECT_NAME, _person->cachedTransform(), 2,
                                           platform::Vector3::Zero(), 1);
        _bolts.SpawnAll(*_person, EnemiesOf(*_person), [this](Person& aimed) {
            aimed.TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                               DelayedBlastBolts::BlastParam(
                                   _duration, *_person, _cfgData->cooldown(), SR, StaticValue,
                                   _cfgData->skillid(), false, EXPLODE_EFFECT_NAME, false));
        });
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
    }
    void InitProc() override {
        SkillBase::InitProc();
        for (const char* name : {FLY_EFFECT_NAME, EXPLODE_EFFECT_NAME, USE_EFFECT_NAME})
            BattleServices::AddToPreload(name);
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillDestroy() override {
        SkillBase::SkillDestroy();
        _bolts.EndAll();
    }

private:
    float _duration = 0;
    DelayedBlastBolts _bolts{FLY_EFFECT_NAME};
};

ORVEX_SKILL(3075, Skill3075)

}  // namespace Orvex::Data
