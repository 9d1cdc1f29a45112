/*
 * Does its starting work in Init, not Add: it plays the effect and runs a repeating routine whose
 * Tick hits the bearer and returns whether to go on.
 */
#include "battle/statuses/Status2402.h"

#include "battle/actors/Person.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status2402::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _damage = p.Float(0);
    _who = p.LiveActor(1);
    StatusBase::Init(std::move(cfg), owner, param);
    PlayStatusEffect(_person->GetTransform(), HeadOffset());
    // The weak pointer gives the routine no share in the ownership, so pending ticks do not keep
    // the status in existence.
    _cor.Start(AppHost(), StatusRoutine::EveryInterval(weak_from_this(), INTER,
                                                       StatusRoutine::FirstTick::AtOnce,
                                                       [this] { return Tick(); }));
    ShowFloatingInfo();
}

bool Status2402::Tick() {
    if (_person->isDie())
        return false;
    auto* who = _who.Get();
    if (who == nullptr)
        return EndTicksForGoneSource();
    bool isDie = false;
    _person->TakeSkillDamage(_damage, who, isDie, false, true, true);
    return true;
}

bool Status2402::Destroy() {
    // The routine and the effect are ended only when the base reports that this call ended the
    // status.
    if (!StatusBase::Destroy())
        return false;
    _cor.Stop();
    EndStatusEffect(false);
    return true;
}

}  // namespace Orvex::Data
