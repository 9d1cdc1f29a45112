// Damage reduction that also strikes back: each damage the actor takes makes its attacker take a
// physical skill hit of [2] from the actor; a reflection that comes back from a reflecting attacker
// is not reflected again. Parameters: [ratio (float), duration (float, s), reflected damage
// (float)].
#pragma once

#include "battle/statuses/DamageReductionStatus.h"
#include "platform/base/HandlerList.h"

namespace Orvex::Data {

class Status300 final : public DamageReductionStatus {
public:
    ORVEX_STATUS_CLASS(Status300)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Remove() override;

private:
    float OnHurt(float damage, Person* attacker);

    float _reflactHurt = 0;
    bool _isHurting = false;
    platform::SubscriptionToken _hurt = 0;
};

}  // namespace Orvex::Data
