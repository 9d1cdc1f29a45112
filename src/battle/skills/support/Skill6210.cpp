// Damage zone: a zone left where the target stood hits every enemy inside at its start and then once
// a second, ceil(duration) times, and vanishes one interval after its last hit. Zones of overlapping
// uses share the circle, each centring it on itself before its hit; a reset or the skill's end
// takes every zone away.
#include <algorithm>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

class Skill6210 final : public SkillBaseSupport {
public:
    static constexpr float INTERVAL = 1;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
        _range = SkillRangeCircle::FromArea(*_person, *_cfgData);
        _skillRange = _range;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        StartCoroutine(DurationDamage(target));
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        RemoveAll();
    }
    void Reset() override {
        SkillBaseSupport::Reset();
        RemoveAll();
    }

    float _duration = 0;

private:
    platform::Routine DurationDamage(Person* target) {
        auto* zone = BattleServices::PlayEffectAtPos(
            effectPrefab(), target->GetTransform()->Position() + platform::Vector3::Up() * 0.1f,
            platform::Quaternion::Identity(), 0, 1);
        const platform::WeakRef<platform::GameObject> effect = zone;
        // Without an effect the zone stays on the target.
        const platform::WeakRef<platform::Transform> centre =
            zone != nullptr ? zone->GetTransform() : target->GetTransform();
        if (zone != nullptr)
            _allEffect.push_back(effect);
        for (float i = 0; i < _duration; i += 1) {
            _range->Center = centre.Get();
            SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(),
                                   IsPhysicalHurt());
            co_await platform::WaitForSeconds(INTERVAL);
        }
        RemoveState(effect.Get());
    }
    void RemoveState(platform::GameObject* effect) {
        if (effect == nullptr)
            return;
        std::erase_if(_allEffect, [effect](const auto& e) { return e.Get() == effect; });
        BattleServices::DestroyEffect(effect);
    }
    void RemoveAll() {
        auto all = std::move(_allEffect);
        _allEffect.clear();
        for (const auto& e : all)
            if (auto* effect = e.Get())
                BattleServices::DestroyEffect(effect);
    }

    SkillRangeCircle* _range = nullptr;
    std::vector<platform::WeakRef<platform::GameObject>> _allEffect;
};

ORVEX_SKILL(6210, Skill6210)

}  // namespace Orvex::Data
