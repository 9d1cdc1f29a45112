// Stored damage: the status adds up the damage its actor takes and, when it ends in any way, deals
// [0] of the sum back to the living actor without defence, credited to [2]. Parameters: [share
// (float), duration (float, s), credited actor (Person), physical (bool, not used)].
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2800 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2800)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

    float totalHurt() const { return _totalHurt; }

private:
    float _hurtRatio = 0;
    platform::WeakRef<Person> _owner;
    bool _isPhysicalHurt = false;
    float _totalHurt = 0;
    platform::SubscriptionToken _hurt = 0;
};

}  // namespace Orvex::Data
