/*
 * Deals damage per stack once a second through a coroutine that counts game time itself. The time
 * left to the next hit is kept in a field, so that ReplacedByMe can copy it from the old status.
 */
#include "battle/statuses/Status2403.h"

#include "battle/actors/Person.h"
#include "battle/statuses/StatusParams.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

void Status2403::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _damage = p.Float(0);
    SetDuration(p.Float(1));
    _maxCount = p.Int(2);
    // Fewer would take over a negative number of stacks.
    if (_maxCount < 1)
        throw StatusParamError(2, "a stack limit of at least 1", std::to_string(_maxCount));
    _who = p.LiveActor(3);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2403::Add() {
    StatusDuration::Add();
    AddOwnStack();
    nextDamageRemain = INTERNAL;
    _cor.Start(BattleHost(), durationDamage(weak_from_this(), this));
    ShowFloatingInfo();
}

platform::Routine Status2403::durationDamage(std::weak_ptr<StatusBase> status, Status2403* self) {
    co_await platform::NextFrame{};
    // Kept as double because only the small difference between frames is narrowed to float; a
    // large clock value in float would lose part of it.
    double last = platform::Time::timeAsDouble();
    while (true) {
        co_await platform::NextFrame{};
        // The raw self pointer is used only while this lock holds the object. The lock lasts to
        // the end of the pass, so a hit that ends the status cannot free it in the middle.
        const auto alive = status.lock();
        if (alive == nullptr || !self->Acts())
            co_return;
        const double now = platform::Time::timeAsDouble();
        self->nextDamageRemain -= static_cast<float>(now - last);
        last = now;
        if (self->nextDamageRemain > 0)
            continue;
        // Set back to a whole interval, so overshoot is not carried over: a frame of 2.5 s gives
        // one hit, not two, and the next comes a full second later.
        self->nextDamageRemain = INTERNAL;
        auto* who = self->_who.Get();
        if (who == nullptr) {
            self->EndTicksForGoneSource();
            co_return;
        }
        bool isDie = false;
        self->_person->TakeSkillDamage(self->_damage * static_cast<float>(self->count->Value()),
                                       who, isDie, false, false, false);
    }
}

// Add sets the full interval, so the copied remainder lasts only if this runs after Add. A
// replaced status of another type leaves the interval as it is.
void Status2403::ReplacedByMe(StatusBase* other, Person* owner) {
    StackingStatus::ReplacedByMe(other, owner);
    if (const auto* old = dynamic_cast<const Status2403*>(other))
        nextDamageRemain = old->nextDamageRemain;
}

void Status2403::Remove() {
    StackingStatus::Remove();
    _cor.Stop();
}

}  // namespace Orvex::Data
