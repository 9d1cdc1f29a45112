// The plain damage-over-time statuses (2401, 2405, 2406, 2407): every second of game time the actor
// takes a supporter's non-critical skill hit of `damage` from the source. The ticks run on the run's
// host, which outlives the battle's stop-all, so each tick first checks that the status is still on
// its living actor; a source that is gone ends the ticks (2406 and 2407 by design, the others with
// one error line). Parameters: [damage per tick (float), duration (float, s), source (Person),
// physical (bool)] and a class's own [4].
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "battle/statuses/StatusRoutine.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class StatusParams;

class DamageOverTimeStatus : public StatusDuration {
public:
    static constexpr float INTER = 1;  // seconds between ticks

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

    float damage = 0;
    Person* who() const { return _who.Get(); }

protected:
    DamageOverTimeStatus() = default;
    // The class's own parameters (read before anything starts).
    virtual void ReadOwn(const StatusParams& /*p*/) {}
    // Where the effect plays above the actor's transform.
    virtual platform::Vector3 EffectOffset() const;
    virtual StatusRoutine::FirstTick First() const { return StatusRoutine::FirstTick::AtOnce; }
    // Whether the ticks go on (checked before each); the default logs a gone source once.
    virtual bool KeepTicking();
    // One tick on the actor; classes add to it.
    virtual void Tick();
    // The tick's hit on one actor.
    void HitWithTick(Person& target);
    platform::Vector3 HalfHeightOffset() const;

    bool _isPhysicalHurt = false;

private:
    platform::WeakRef<Person> _who;
    StatusRoutine _cor;
};

}  // namespace Orvex::Data
