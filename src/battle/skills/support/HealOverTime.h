// The heal over time of a supporter (6810) and of an assister (6811): a look on the healed actor
// for the heal's whole seconds and, a second apart from the cast on, one heal of the skill's
// attack-based amount of that moment; an actor that goes mid-heal gets no further heal.
#pragma once

#include <cstdint>
#include <string>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/support/LastingLooks.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

template <class Base>
class HealOverTime : public Base {
public:
    static constexpr std::int32_t INTENAL = 1;  // seconds between heals

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6810_2"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        Base::Init(owner, std::move(cfgData), std::move(skillData));
        _healCount = static_cast<std::int32_t>(this->V(0, 1) / INTENAL);
    }
    void UseSupportSkill(Person* target) override {
        Base::UseSupportSkill(target);
        if (target != nullptr)
            this->StartCoroutine(RestoreHp(target));
    }
    void SkillDestroy() override {
        Base::SkillDestroy();
        _effects.EndAll();
    }

    std::int32_t _healCount = 0;
    std::size_t HealLooks() const { return _effects.Count(); }

protected:
    virtual std::string HealEffect() const { return effectPrefab(); }
    // At the first heal, on the actor healed.
    virtual void OnHealStart(Person& target) { (void)target; }
    // At the heal's end; null for an actor gone meanwhile.
    virtual void OnHealEnd(Person* target) { (void)target; }
    void EndLooks() { _effects.EndAll(); }

private:
    platform::Routine RestoreHp(platform::WeakRef<Person> target) {
        auto* look = _effects.Add(BattleServices::PlayEffectAtParent(
            HealEffect(), target->GetTransform(), 0, platform::Vector3::Zero(), 1));
        for (std::int32_t tick = 0; tick < _healCount; ++tick) {
            if (auto* healed = target.Get()) {
                if (tick == 0)
                    OnHealStart(*healed);
                healed->RestoreHp(this->_skillAttr.SkillRestoreHpPhysical, 1, this->_person);
            }
            co_await platform::WaitForSeconds(static_cast<float>(INTENAL));
        }
        OnHealEnd(target.Get());
        _effects.End(look);
    }

    LastingLooks _effects;
};

}  // namespace Orvex::Data
