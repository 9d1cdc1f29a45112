// A bomb: when the status ends in any way, its actor takes a supporter's physical skill hit from [3]
// of [0], grown by 5 % for each melee normal hit it took meanwhile up to [1] (without growth when
// [1] is not above [0]), and the blast look plays where the status's look was. A debuff.
// Parameters: [damage (float), most damage (float), duration (float, s), credited actor (Person)].
#pragma once

#include <cstdint>

#include "battle/statuses/StatusDuration.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2900 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2900)
    static constexpr float GROWTH = 0.05f;
    static constexpr const char* ExplodeEffect = "Client/Characters/skilleffect_6510_2";

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    bool isBuff() const override { return false; }

    std::int32_t hitCount = 0;  // melee normal hits taken

private:
    bool Grows() const { return _maxDamage > 0 && _maxDamage > _damage; }

    float _damage = 0;
    float _maxDamage = 0;
    platform::WeakRef<Person> _owner;
    platform::SubscriptionToken _hit = 0;
};

}  // namespace Orvex::Data
