/*
 * Raises two buffs and uses a subscription on the actor's attack counter in place of a timer.
 * AddEffect records the starting count, makes the raise and subscribes; a counter change then
 * leads through OnAtkCountChange to Destroy and RemoveEffect.
 */
#include "battle/statuses/Status107.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status107::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    critAddRation = p.Float(0);
    critDamageAddRation = p.Float(1);
    durationAtkCount = p.Int(2);
    // Checked before the base Init and AddEffect, so a refusal leaves no raise and no subscription
    // behind.
    if (owner->personAtk() == nullptr)
        throw StatusParamError("the actor has no attack driver to count its attacks");
    StatusBase::Init(std::move(cfg), owner, param);
    AddEffect();
}

void Status107::AddEffect() {
    auto* attack = _person->personAtk();
    _startCount = attack->AttackCount.Value();
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(113, critAddRation);
    attr->AddBuffValue(116, critDamageAddRation);
    PlayStatusEffect(_person->GetTransform());
    // Subscribed last: a negative count ends the status at once, with the raise already made.
    countDis = attack->AttackCount.Subscribe([this](std::int32_t v) { OnAtkCountChange(v); });
    countDis.AddTo(attack);
    // If the status ended inside Subscribe, RemoveEffect ran before countDis held this
    // subscription, so it is disposed here.
    if (_isDetroyed)
        countDis.Dispose();
}

void Status107::OnAtkCountChange(std::int32_t value) {
    // With a start of 10 and a count of 3, values up to 13 keep the raise and 14 ends it.
    if (value > _startCount + durationAtkCount)
        Destroy();
}

bool Status107::Destroy() {
    // RemoveEffect has no guard of its own and would subtract again on a second run; this check
    // stops a repeated Destroy from reaching it.
    if (!StatusBase::Destroy())
        return false;
    RemoveEffect();
    return true;
}

void Status107::RemoveEffect() {
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(113, -critAddRation);
    attr->AddBuffValue(116, -critDamageAddRation);
    countDis.Dispose();
    EndStatusEffect(false);
}

}  // namespace Orvex::Data
