// Three blasts: 0.32, 0.92 and 1.61 s after the use the enemies around the blast point (2 ahead of
// the supporter when it started) take one hit of their blast's ratio; the third also leaves a
// burning ground that hits every 0.5 s and tries the row's control status on those it struck.
// Hit times that one long frame passes together are all dealt, in order, and the timing ends after
// the last.
#include <algorithm>
#include <array>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "battle/skills/support/TimedHits.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

// One circle serves the blasts and the burning ground, so its centre is set again before each of
// them strikes.
class Skill6650 final : public SkillBaseSupport {
public:
    static constexpr const char* FIRE_EFFECT = "Client/Characters/skilleffect_6650_2";
    static constexpr std::int32_t CONTROLL_LEVEL = 5;
    static constexpr float FIRE_INTERVAL = 0.5f;

    ~Skill6650() override { DestroyFires(); }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        const float coolDown = _cfgData->cooldown();
        // The first blast uses the base class's `_skillAttr`; values 1 to 3 of the row are the
        // ratios of the second blast, the third blast and the burning ground, and value 4 is the
        // ground's duration.
        _skillAttr2.Init(coolDown, V(0, 1), _person->PersonAttr(), 0);
        _skillAttr3.Init(coolDown, V(0, 2), _person->PersonAttr(), 0);
        _skillAttrFire.Init(coolDown, V(0, 3), _person->PersonAttr(), 0);
        _fireDuration = V(0, 4);
        _rangeCircle = SkillRangeCircle::FromArea(*_person, *_cfgData);
        _skillRange = _rangeCircle;
    }
    void InitProc() override {
        SkillBaseSupport::InitProc();
        BattleServices::AddToPreload(FIRE_EFFECT);
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        DestroyFires();
    }
    // The timing starts with the Pre call, so the hit times count from there and not from
    // UseSupportSkill.
    void UseSupportSkillPre(Person*) override { StartCoroutine(TakeDamageCor()); }

    std::array<float, 3> _hitTime{0.32f, 0.92f, 1.61f};
    float _fireDuration = 0;

private:
    platform::Routine TakeDamageCor() {
        auto* self = _person->GetTransform();
        // Held weakly because the effect may end before the last blast at 1.61 s.
        const platform::WeakRef<platform::GameObject> blast = BattleServices::PlayEffectAtPos(
            effectPrefab(), self->Position() + self->Forward() * 2, self->Rotation(), 3, 1);
        float elapsed = 0;
        int last = -1;
        while (last + 1 < static_cast<int>(_hitTime.size())) {
            // The wait comes first, so the frame of the use itself adds no time.
            co_await platform::NextFrame{};
            elapsed += platform::Time::deltaTime();
            const int index = GetHitIndex(_hitTime, elapsed);
            // Catches up one blast at a time: if a long frame takes the index from -1 to 1, blasts
            // 0 and 1 are both dealt in it. When `last` reaches 2 the outer loop ends.
            for (; last < index; ++last)
                TakeDamageOne(blast.Get(), last + 1);
        }
    }
    void TakeDamageOne(platform::GameObject* effect, int index) {
        const SkillAttribute& attr = index == 0   ? _skillAttr
                                     : index == 1 ? _skillAttr2
                                                  : _skillAttr3;
        if (effect != nullptr)
            _rangeCircle->Center = effect->GetTransform();
        // Without an attack driver the blast is skipped, and for the third one the burning ground
        // as well.
        if (_person->personAtk() == nullptr)
            return;
        const auto targets = SupportSkills::AreaHit(*_person, _rangeCircle, attr,
                                                    _cfgData->skillid(), IsPhysicalHurt());
        if (index != 2)
            return;
        StartCoroutine(TakeFireDamage(effect));
        const std::uint32_t control = SkillLevel::EnemyStatus(*_cfgData, 0);
        // The targets were gathered before the ground takes over the circle, so the control status
        // goes to those the third blast struck. Someone without attributes, or whose BeControlled
        // refuses level 5, keeps the damage but gets no status.
        for (Person* target : targets)
            if (auto* a = target->PersonAttr(); a != nullptr && a->BeControlled(CONTROLL_LEVEL))
                target->TryAddEffect(control, {});
    }
    platform::Routine TakeFireDamage(platform::GameObject* effect) {
        // The division is cut to whole ticks: 3.2 s gives 6 hits, the first after 0.5 s and the
        // last after 3 s. Below 0.5 s there are none, and the ground is destroyed right after it
        // is placed.
        const int ticks = static_cast<int>(_fireDuration / FIRE_INTERVAL);
        if (effect == nullptr) {
            Flint::FlintLog::LogError("TakeFireDamage Effect is NULL");
            co_return;
        }
        const platform::WeakRef<platform::GameObject> fire =
            BattleServices::PlayEffectAtPos(FIRE_EFFECT, effect->GetTransform(), 0, 1, true);
        // Following the ground's own transform keeps the ticks independent of the blast effect,
        // which may end earlier.
        _rangeCircle->Center =
            fire.Get() != nullptr ? fire->GetTransform() : effect->GetTransform();
        // Listed so that SkillDestroy or the destructor can remove ground that is still burning.
        if (fire.Get() != nullptr)
            _fireEffects.emplace_back(fire);
        for (int tick = 0; tick < ticks; ++tick) {
            co_await platform::WaitForSeconds(FIRE_INTERVAL);
            SupportSkills::AreaHit(*_person, _rangeCircle, _skillAttrFire, _cfgData->skillid(),
                                   IsPhysicalHurt());
        }
        if (auto* f = fire.Get())
            BattleServices::DestroyEffect(f);
        // If the ground has already gone, the reference is null and this removes the expired
        // entries instead.
        _fireEffects.erase(std::remove_if(_fireEffects.begin(), _fireEffects.end(),
                                          [&](const auto& e) { return e.Get() == fire.Get(); }),
                           _fireEffects.end());
    }
    // Clearing the list makes a second call harmless, as when the destructor follows SkillDestroy.
    void DestroyFires() {
        for (const auto& e : _fireEffects)
            if (auto* f = e.Get())
                BattleServices::DestroyEffect(f);
        _fireEffects.clear();
    }

    SkillAttribute _skillAttr2, _skillAttr3, _skillAttrFire;
    SkillRangeCircle* _rangeCircle = nullptr;
    std::vector<platform::WeakRef<platform::GameObject>> _fireEffects;
};

ORVEX_SKILL(6650, Skill6650)

}  // namespace Orvex::Data
