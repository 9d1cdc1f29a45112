/*
 * Lowers the hit rate by a fixed 1 and counts the bearer's normal attacks in OnHurtOther until the
 * count or the duration runs out.
 */
#include "battle/statuses/Status2106.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status2106::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _missCount = p.Int(0);
    SetDuration(p.Float(1));
    reduceHitRatio = 1;
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2106::Add() {
    SetEffect(PlayStatusEffect(_person->GetTransform(), HeadOffset()));
    _person->PersonAttr()->HitRate -= reduceHitRatio;
    HookNormalHits();
    ShowFloatingInfo();
}

void Status2106::OnHurtOther(Person* /*target*/, float /*damage*/) {
    // The count goes up before the comparison: with a limit of 3 the third call ends the status,
    // and with 0 or less the first does.
    if (++_currentCount >= _missCount)
        Destroy();
}

void Status2106::Remove() {
    NormalHitStatus::Remove();
    _person->PersonAttr()->HitRate += reduceHitRatio;
}

}  // namespace Orvex::Data
