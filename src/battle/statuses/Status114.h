// Raises the carrier's attack speed (buff 159) and heals it by a share of the damage of every
// normal and skill hit it deals, until it is replaced or cleared; its end takes both back.
// Parameters: [attack speed (float), share of the damage healed (float)].
#pragma once

#include "battle/statuses/StatusBase.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class PersonAttack;

class Status114 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status114)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    // StatusBase.Destroy, then the raise and the two hit handlers are taken back.
    bool Destroy() override;
    void Add();
    void OnHurtOther(Person* target, float damage);

private:
    float _addAttackSpeed = 0;
    float _restoreHpRatop = 0;
    platform::WeakRef<PersonAttack> _attack;
    platform::SubscriptionToken _normalHit = 0;
    platform::SubscriptionToken _skillHit = 0;
};

}  // namespace Orvex::Data
