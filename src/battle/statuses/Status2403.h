// Stacking damage over time, counted frame by frame: every 1.0 s of game time the actor takes a
// plain skill hit of [0] for each stack from [3]. A newcomer that replaces one keeps its tick rhythm
// and takes over its stacks up to the newcomer's [2] in all; the duration and damage are the
// newcomer's. A buff on the HUD, with the stack number. Parameters: [damage per stack (float),
// duration (float, s), most stacks (int, at least 1), source (Person)].
#pragma once

#include "battle/statuses/StackingStatus.h"
#include "battle/statuses/StatusRoutine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2403 final : public StackingStatus {
public:
    ORVEX_STATUS_CLASS(Status2403)
    static constexpr float INTERNAL = 1.0f;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    void ReplacedByMe(StatusBase* other, Person* owner) override;

    float nextDamageRemain = INTERNAL;  // seconds to the next tick

private:
    void Raise(std::int32_t /*stacks*/) override {}
    std::int32_t StackLimit() const override { return _maxCount; }
    static platform::Routine durationDamage(std::weak_ptr<StatusBase> status, Status2403* self);

    float _damage = 0;
    std::int32_t _maxCount = 1;
    platform::WeakRef<Person> _who;
    StatusRoutine _cor;
};

}  // namespace Orvex::Data
