// A timed raise of attack speed (buff 159) and scale of the attack part C, with, for an assisted
// actor, a share of its flat attack (buff 150) fixed when applied. Parameters: [attack speed
// (float), attack scale (float), duration (float), has assister (bool)].
#pragma once

#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data {

class Status112 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status112)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

private:
    float _addAttackSpeed = 0;
    float _addAttack = 0;
    bool _hasAssiter = false;
    float _assiterAdd = 0;  // what buff 150 received, taken back as it was
};

}  // namespace Orvex::Data
