/*
 * Combines two sources of damage: a routine that hits every second according to the stacks, and a
 * handler that answers a survived normal hit with an extra one. The handler is subscribed in Init
 * and the routine started in Add; Remove ends both.
 */
#include "battle/statuses/Status2404.h"

#include <algorithm>

#include "battle/actors/Person.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status2404::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _damagePerSecond = p.Float(0);
    SetDuration(p.Float(1));
    _who = p.LiveActor(2);
    MaxOverlayCount = p.Int(3);
    if (MaxOverlayCount < 1)
        throw StatusParamError(3, "a stack limit of at least 1", std::to_string(MaxOverlayCount));
    _addtionDamage = p.Float(4);
    StatusDuration::Init(std::move(cfg), owner, param);
    _hit =
        _person->OnNormalHurtResult.Subscribe([this](bool isDie, float damage, Person* attacker) {
            OnNormalHurtResult(isDie, damage, attacker);
        });
}

void Status2404::OnNormalHurtResult(bool isDie, float /*damage*/, Person* attacker) {
    // The negated comparison skips zero, negative and NaN amounts alike.
    if (isDie || !(_addtionDamage > 0) || attacker == nullptr)
        return;
    bool died = false;
    _person->TakeSkillDamage(_addtionDamage, attacker, died, false, false, false);
}

void Status2404::Add() {
    StatusDuration::Add();
    AddOwnStack();
    _cor.Start(BattleHost(), StatusRoutine::EveryInterval(weak_from_this(), INTER,
                                                          StatusRoutine::FirstTick::AfterInterval,
                                                          [this] { return Tick(); }));
    ShowFloatingInfo();
}

bool Status2404::Tick() {
    auto* who = _who.Get();
    if (who == nullptr)
        return EndTicksForGoneSource();
    bool isDie = false;
    // The stacks make one larger hit, not several: 5 per stack with 3 stacks is a single hit of
    // 15. The count is read afresh on each tick.
    _person->TakeSkillDamage(_damagePerSecond * static_cast<float>(count->Value()), who, isDie,
                             false, false, false);
    return true;
}

std::int32_t Status2404::TakenOver(const StackingStatus& old) const {
    // The cast is unchecked, so the caller must pass a Status2404.
    const auto& replaced = static_cast<const Status2404&>(old);
    // One place below the old limit stays free: with a limit of 5, a count of 5 hands over 4 and a
    // count of 2 hands over 2. A limit of 1 hands over nothing.
    return std::min(replaced.MaxOverlayCount - 1, replaced.count->Value());
}

void Status2404::Remove() {
    StackingStatus::Remove();
    _cor.Stop();
    // Zero stands for no subscription, and clearing the token afterwards keeps a second call from
    // unsubscribing again.
    if (_hit != 0)
        _person->OnNormalHurtResult.Unsubscribe(_hit);
    _hit = 0;
}

}  // namespace Orvex::Data
