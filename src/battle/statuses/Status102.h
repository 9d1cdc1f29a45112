// A raise of the critical chance and critical damage (buffs 113 and 116) for as long as the status
// stays on the actor: it has no timer and ends when replaced, by its parent or with the actor's
// statuses. Parameters: [chance (float), damage (float)].
#pragma once

#include "battle/statuses/StatusBase.h"

namespace Orvex::Data {

class Status102 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status102)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    bool Destroy() override;
    void AddEffect();
    // Takes the raise back once, however often it is called.
    void RemoveEffect();

private:
    float criticalRationAdd = 0;
    float criticalDamageAdd = 0;
    bool isRemoved = false;
};

}  // namespace Orvex::Data
