// Weakens and burns: buff 101 lowered by the amount as given, and from one frame after it applies,
// then every second of game time, the actor takes skill damage from the attacker (a supporter's
// non-critical hit). The ticks run on the battle's routine host and stop with the status. An empty
// attacker is refused; one that goes away stops the ticks with one error line.
// Parameters: [damage per second (float), buff 101 reduction (float), duration (float), attacker
// (Person, not empty), physical (bool)].
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2102 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2102)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

private:
    static platform::Routine DurationHurt(std::weak_ptr<StatusBase> status, Status2102* self);
    // One tick; false once the attacker is gone.
    bool Tick();

    float _hurtPerSecond = 0;
    float _reduceAttackRatio = 0;
    platform::WeakRef<Person> _owner;
    bool _isPhysicalHurt = false;
    platform::Coroutine _cor;
};

}  // namespace Orvex::Data
