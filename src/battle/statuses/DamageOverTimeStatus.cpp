/*
 * Init reads the hit's values and its source, Add starts a repeating routine, and each round asks
 * KeepTicking before calling Tick, which deals the hit through HitWithTick. Subclasses change
 * single steps by overriding them, and Remove stops the routine.
 */
#include "battle/statuses/DamageOverTimeStatus.h"

#include "battle/actors/Person.h"
#include "battle/statuses/StatusParams.h"
#include "platform/base/Vector3.h"

namespace Orvex::Data {

void DamageOverTimeStatus::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    // All parameters, the subclass's own included, are read before the base Init, so a bad one
    // throws before the status has started.
    const StatusParams p(param);
    damage = p.Float(0);
    SetDuration(p.Float(1));
    _who = p.LiveActor(2);
    _isPhysicalHurt = p.Bool(3);
    ReadOwn(p);
    StatusDuration::Init(std::move(cfg), owner, param);
}

platform::Vector3 DamageOverTimeStatus::EffectOffset() const {
    return HeadOffset();
}

platform::Vector3 DamageOverTimeStatus::HalfHeightOffset() const {
    return platform::Vector3::Up() * (_person->PhysicsHeight * 0.5f);
}

void DamageOverTimeStatus::Add() {
    SetEffect(PlayStatusEffect(_person->GetTransform(), EffectOffset()));
    // The routine holds the status weakly, and the callback's false ends the ticking for good.
    _cor.Start(AppHost(), StatusRoutine::EveryInterval(weak_from_this(), INTER, First(), [this] {
                   if (!KeepTicking())
                       return false;
                   Tick();
                   return true;
               }));
    ShowFloatingInfo();
}

bool DamageOverTimeStatus::KeepTicking() {
    if (_who.Get() != nullptr)
        return true;
    // Without a source the subclass's rule decides, as a tick needs someone to credit.
    return EndTicksForGoneSource();
}

void DamageOverTimeStatus::Tick() {
    HitWithTick(*_person);
}

// Takes the target as an argument so that a subclass can deal the same hit to actors other than
// the carrier.
void DamageOverTimeStatus::HitWithTick(Person& target) {
    bool isDie = false;
    // A tick is a support hit that is never critical.
    constexpr bool isCritical = false, isSupport = true;
    target.TakeSkillDamage(damage, _who.Get(), isDie, isCritical, isSupport, _isPhysicalHurt);
}

void DamageOverTimeStatus::Remove() {
    StatusDuration::Remove();
    _cor.Stop();
}

}  // namespace Orvex::Data
