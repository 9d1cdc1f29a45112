// Chain damage: each normal hit of the actor deals [0] of its damage again to the struck enemy as a
// plain physical skill hit, and the chain jumps in a 0.2 s trail to the first living enemy within
// MAX_JUMP_DIS of the last one struck that it has not hit yet, with the same amount, until
// MAX_HIT_COUNT chain hits have been made in the status's life. A trail in flight when the status
// ends still lands; one landing after the actor is gone deals nothing. Parameters: [share of the
// hit (float), duration (float, s)].
#pragma once

#include <cstdint>
#include <vector>

#include "battle/statuses/NormalHitStatus.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status603 final : public NormalHitStatus {
public:
    ORVEX_STATUS_CLASS(Status603)
    static constexpr std::int32_t MAX_HIT_COUNT = 3;
    static constexpr float MAX_JUMP_DIS = 6.0f;
    static constexpr float TRAIL_TIME = 0.2f;
    static constexpr const char* HIT_EFFECT = "Client/Characters/skilleffect_6050_hit";
    static constexpr const char* TRAIL_EFFECT = "Client/Characters/skilleffect_6050_trail";

    void Add() override;
    void OnHurtOther(Person* target, float damage) override;

    std::int32_t hitCount() const { return _currentCount; }

private:
    void TakeConDamage(Person* struck, float amount);
    void JumpToNext(Person* start, float amount);
    bool WasHit(const Person* person) const;

    std::int32_t _currentCount = 0;
    std::vector<platform::WeakRef<Person>> _hittedPerson;
};

}  // namespace Orvex::Data
