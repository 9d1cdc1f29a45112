/*
 * Hits the bearer on each tick, then searches the source's enemy list for others close to it.
 */
#include "battle/statuses/Status2407.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/statuses/StatusParams.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

void Status2407::ReadOwn(const StatusParams& p) {
    _rangeRadius = p.Float(4);
}

bool Status2407::KeepTicking() {
    return who() != nullptr && !_person->isDie();
}

void Status2407::Tick() {
    HitWithTick(*_person);
    auto* source = who();
    auto* attack = source != nullptr ? source->personAtk() : nullptr;
    // The bearer's own hit has already landed, so a missing source or attack component skips only
    // the spreading.
    if (attack == nullptr)
        return;
    const platform::Vector3 center = _person->GetTransform()->Position();
    for (Person* other : attack->GetEnemy()) {
        if (other == _person || other->isDie())
            continue;
        // With a range of 2 and radii of 0.5 each, positions up to and including 3 apart are in
        // reach.
        const float reach = _rangeRadius + other->PhysicsRadius + _person->PhysicsRadius;
        if (platform::Vector3::Distance(other->GetTransform()->Position(), center) <= reach)
            HitWithTick(*other);
    }
}

}  // namespace Orvex::Data
