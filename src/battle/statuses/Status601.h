// An extra supporter's skill hit of [1] on the target of each of the actor's normal hits, doubled
// when the actor's critical test for skill [3] succeeds. A target the extra hit kills records the
// reason Status601 on its one death. Parameters: [duration (float, s), damage per hit (float),
// physical (bool), skill id (uint)].
#pragma once

#include <cstdint>

#include "battle/statuses/NormalHitStatus.h"

namespace Orvex::Data {

class Status601 final : public NormalHitStatus {
public:
    ORVEX_STATUS_CLASS(Status601)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void OnHurtOther(Person* target, float damage) override;

private:
    bool _isPhysical = false;
    std::uint32_t _skillId = 0;
};

}  // namespace Orvex::Data
