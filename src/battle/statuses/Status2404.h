// Stacking damage over time with a sting: every second (the first a second after the start) the
// actor takes a plain skill hit of [0] per stack from [2], and every normal hit it survives costs it
// [4] more, credited to whoever landed the hit. A newcomer that replaces one takes over its stacks
// up to the replaced one's own limit [3]; its tick rhythm starts afresh. A debuff, with the stack
// number. Parameters: [damage per stack (float), duration (float, s), source (Person), most stacks
// (int, at least 1), extra damage per normal hit taken (float)].
#pragma once

#include "battle/statuses/StackingStatus.h"
#include "battle/statuses/StatusRoutine.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2404 final : public StackingStatus {
public:
    ORVEX_STATUS_CLASS(Status2404)
    static constexpr float INTER = 1;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    bool isBuff() const override { return false; }

    std::int32_t MaxOverlayCount = 1;

private:
    void Raise(std::int32_t /*stacks*/) override {}
    std::int32_t StackLimit() const override { return MaxOverlayCount; }
    std::int32_t TakenOver(const StackingStatus& old) const override;
    bool Tick();
    void OnNormalHurtResult(bool isDie, float damage, Person* attacker);

    float _damagePerSecond = 0;
    platform::WeakRef<Person> _who;
    float _addtionDamage = 0;
    platform::SubscriptionToken _hit = 0;
    StatusRoutine _cor;
};

}  // namespace Orvex::Data
