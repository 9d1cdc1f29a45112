// Zone over time: a zone left at the target hurts the enemies in it about once a second (the first a
// second after the start, none at or after its end), and the passive 6440 hears each tick's list,
// then nothing when the zone ends. Zones of overlapping uses keep their own look and centre the
// circle on themselves; a reset or the skill's end takes every zone away and tells the passive.
#include <algorithm>
#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill6430 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6440;
    static constexpr float INTERVAL = 1;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
        _rangeCircle = SupportSetUp::Circle(*_person, *_cfgData);
        _skillRange = _rangeCircle;
        HeroRuneLink::KeepCallBack(owner, PASSIVE_ID, _onTakeDamage, _Subs);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        StartCoroutine(TakeDamage(target));
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        _rangeCircle = nullptr;
        EndAll();
    }
    void Reset() override {
        SkillBaseSupport::Reset();
        EndAll();
    }

    float _duration = 0;

private:
    platform::Routine TakeDamage(Person* target) {
        const platform::WeakRef<platform::GameObject> zone =
            BattleServices::PlayEffectAtPos(effectPrefab(), target->GetTransform(), 0, 1, false);
        if (zone.Get() != nullptr)
            _effects.push_back(zone);
        const float start = platform::Time::time();
        float last = start;
        while (platform::Time::time() < start + _duration) {
            if (platform::Time::time() >= last + INTERVAL) {
                auto* effect = zone.Get();
                if (_rangeCircle != nullptr && effect != nullptr)
                    _rangeCircle->Center = effect->GetTransform();
                const auto targets = effect != nullptr ? SupportSkills::AreaHit(
                                                             *_person, _rangeCircle, _skillAttr,
                                                             _cfgData->skillid(), IsPhysicalHurt())
                                                       : std::vector<Person*>{};
                if (!targets.empty() && _onTakeDamage)
                    _onTakeDamage(std::any(targets));
                last = platform::Time::time();
            }
            co_await platform::NextFrame{};
        }
        if (_onTakeDamage)
            _onTakeDamage(std::any());
        End(zone.Get());
    }
    void End(platform::GameObject* effect) {
        if (effect == nullptr)
            return;
        std::erase_if(_effects, [effect](const auto& e) { return e.Get() == effect; });
        BattleServices::DestroyEffect(effect);
    }
    void EndAll() {
        if (_onTakeDamage)
            _onTakeDamage(std::any());
        auto all = std::move(_effects);
        _effects.clear();
        for (const auto& e : all)
            if (auto* effect = e.Get())
                BattleServices::DestroyEffect(effect);
    }

    SkillRangeCircle* _rangeCircle = nullptr;
    RuneCallBack _onTakeDamage;
    std::vector<platform::WeakRef<platform::GameObject>> _effects;  // of the running zones
};

ORVEX_SKILL(6430, Skill6430)

}  // namespace Orvex::Data
