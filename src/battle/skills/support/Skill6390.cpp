// Blast projectile: a projectile flies ahead of the supporter; where it strikes an enemy a blast zone
// stays and hurts the enemies around it at once and then once a second, as many times as the
// duration has whole seconds. A zone runs on the battle's host with its own record of the skill's
// values, so it outlives the skill and its supporter; its ticks pass without damage once the
// supporter is gone, and its look ends with the last tick.
#include <memory>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

class Skill6390 final : public SkillBaseSupport {
public:
    static constexpr const char* _centerTargetEffect = "Client/Characters/skilleffect_6390_1";
    static constexpr const char* _durationHitEffect = "Client/Characters/skilleffect_6390_2";

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SupportSetUp::Circle(*_person, *_cfgData);
        _skillRange = _range;
        _aoeSr = V(0, 1);
        _duration = V(0, 2);
        _skillAttr._SkillRatio.SetValue(_aoeSr);
    }
    void InitProc() override {
        SkillBaseSupport::InitProc();
        BattleServices::AddToPreload(_centerTargetEffect);
        BattleServices::AddToPreload(_durationHitEffect);
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        _range = nullptr;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        SpawnOne(_person->GetTransform()->Forward());
    }

    float _aoeSr = 0;
    float _duration = 0;

private:
    // What a blast zone keeps of its skill.
    struct Zone {
        platform::WeakRef<Person> owner;
        std::shared_ptr<SkillAttribute> attr;  // ratio _aoeSr
        float radius = 0;                      // none: no one is hit
        std::uint32_t skillId = 0;
        bool physical = true;
        int ticks = 0;
    };

    void SpawnOne(const platform::Vector3& forward) {
        auto zone = std::make_shared<Zone>();
        zone->owner = _person;
        zone->attr = std::make_shared<SkillAttribute>();
        zone->attr->Init(_cfgData->cooldown(), _aoeSr, _person->PersonAttr(), StaticValue);
        zone->radius = _range != nullptr ? _range->Radius : 0;
        zone->skillId = _cfgData->skillid();
        zone->physical = IsPhysicalHurt();
        zone->ticks = static_cast<int>(_duration);
        auto* attack = _person->personAtk();
        SupportSkills::Shot shot;
        shot.effect = effectPrefab();
        shot.offset = platform::Vector3::Up() * 2 + _person->GetTransform()->Forward();
        shot.speed = 20;
        shot.ratio = SR;
        shot.staticValue = StaticValue;
        shot.skillId = zone->skillId;
        shot.physical = zone->physical;
        SupportSkills::FireAlong(*_person, forward,
                                 attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{},
                                 shot, [zone](platform::GameObject* projectile, Person* struck) {
                                     OnEffectDestroyed(zone, projectile, struck);
                                 });
    }
    static void OnEffectDestroyed(const std::shared_ptr<const Zone>& zone,
                                  platform::GameObject* projectile, Person* struck) {
        BattleServices::DestroyEffect(projectile);
        if (struck == nullptr)
            return;
        // The zone stays where the enemy was struck; it does not follow it.
        const platform::Vector3 at = struck->GetTransform()->Position() +
                                     platform::Vector3::Up() * (struck->PhysicsHeight * 0.5f);
        SkillCD::GameManagerHost().StartCoroutine(DurationDamage(zone, at, struck->ViewScale()));
    }
    static platform::Routine DurationDamage(std::shared_ptr<const Zone> zone, platform::Vector3 at,
                                            float scale) {
        const platform::WeakRef<platform::GameObject> blast = BattleServices::PlayEffectAtPos(
            _centerTargetEffect, at, platform::Quaternion::Identity(), 0, scale);
        for (int tick = 0; tick < zone->ticks; ++tick) {
            auto* effect = blast.Get();
            auto* owner = zone->owner.Get();
            auto* attack = owner != nullptr ? owner->personAtk() : nullptr;
            if (effect == nullptr || attack == nullptr)
                continue;  // passes at once
            if (zone->radius > 0) {
                const auto hits = SkillRangeCircle::Around(effect->GetTransform()->Position(),
                                                           zone->radius, attack->GetEnemy());
                for (Person* enemy : hits) {
                    bool isDie = false;
                    SkillDamage::TakeDamageOne(owner, *zone->attr, enemy, isDie, zone->skillId,
                                               false, true, zone->physical);
                    BattleServices::PlayEffectAtParent(
                        _durationHitEffect, enemy->GetTransform(), 0.8f,
                        platform::Vector3::Up() * (enemy->PhysicsHeight * 0.5f),
                        enemy->ViewScale());
                }
            }
            co_await platform::WaitForSeconds(1);
        }
        if (auto* effect = blast.Get())
            BattleServices::DestroyEffect(effect);
    }

    SkillRangeCircle* _range = nullptr;
};

ORVEX_SKILL(6390, Skill6390)

}  // namespace Orvex::Data
