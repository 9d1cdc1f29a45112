// A raise of the attack multiplier (buff 102, by a share of its value when applied) for a number of
// normal hits or until its time runs out, during which the actor's automatic skill use is off.
// Parameters: [share of buff 102 (float), normal hits (int), duration (float)].
#pragma once

#include <cstdint>

#include "battle/statuses/NormalHitStatus.h"

namespace Orvex::Data {

class PersonSkill;

class Status121 final : public NormalHitStatus {
public:
    ORVEX_STATUS_CLASS(Status121)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    void OnHurtOther(Person* target, float damage) override;

private:
    std::int32_t _addCount = 0;
    float _addValue = 0;  // what buff 102 received, taken back as it was
    std::int32_t _currentCount = 0;
    platform::WeakRef<PersonSkill> _skills;
};

}  // namespace Orvex::Data
