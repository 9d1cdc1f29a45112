// A general weakening: attack speed (buff 159) lowered, both attack parts C scaled by 1 − ratio and
// the skill cool-down ratio lowered, each by its value as given. A ratio of 1 or more is refused: the
// end would divide the parts by 1 − ratio. Parameters: [attack speed (float), attack ratio (float,
// below 1), cool-down ratio (float), duration (float)].
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class PersonSkill;

class Status2105 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2105)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

private:
    float _attackSpeedReduceRatio = 0;
    float _attackReduceRatio = 0;
    float _skillCooldownReduceRatio = 0;
    platform::WeakRef<PersonSkill> _skills;
};

}  // namespace Orvex::Data
