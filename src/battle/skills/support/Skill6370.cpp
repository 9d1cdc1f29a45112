// Burning bullet: a muzzle flash and a fast bullet at the target alone; on reaching it the bullet
// hits and burns it, the burn being the skill's attack value rescaled from its ratio to the burn
// ratio, [burn, duration, owner, physical]. A bullet that does not come near within its 15 units
// is wasted.
#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill6370 final : public SkillBaseSupport {
public:
    static constexpr const char* _fireEffect = "Client/Characters/skilleffect_6370_fire";

    std::string effectPrefab() const override {
        return "Client/Characters/skilleffect_6370_bullet";
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _durationSr = V(0, 1);
        _duration = V(0, 2);
    }
    void InitProc() override {
        BattleServices::AddToPreload(_fireEffect);
        SkillBaseSupport::InitProc();
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        SpawnOne(*target);
    }

    float _durationSr = 0;
    float _duration = 0;

private:
    void SpawnOne(Person& target) {
        const platform::Vector3 o =
            platform::Vector3::Up() * 1.23f + _person->GetTransform()->Forward() * 0.7f;
        BattleServices::PlayEffectAtParent(_fireEffect, _person->GetTransform(), 1, o, 1);
        const bool physical = IsPhysicalHurt();
        const float burn =
            (physical ? _skillAttr.SkillAttackPhysical : _skillAttr.SkillAttack) / SR * _durationSr;
        SupportSkills::Shot shot;
        shot.effect = effectPrefab();
        shot.offset = o;
        shot.speed = 25;
        shot.ratio = SR;
        shot.staticValue = StaticValue;
        shot.skillId = _cfgData->skillid();
        shot.physical = physical;
        shot.statusId = SkillLevel::EnemyStatus(*_cfgData, 0);
        shot.statusParam = {std::any(burn), std::any(_duration), std::any(_person),
                            std::any(physical)};
        SupportSkills::Fire(*_person, target, shot, [](platform::GameObject* bullet, Person*) {
            BattleServices::DestroyEffect(bullet);
        });
    }
};

ORVEX_SKILL(6370, Skill6370)

}  // namespace Orvex::Data
