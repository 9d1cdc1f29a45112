// The base of the timed statuses that take control away from their carrier: while one lasts the
// actor's IsControlled is set, which stops its skills and normal attacks. The flag is a plain switch:
// every control sets it and every end clears it, so the first of two overlapping controls to end
// frees the actor. They are debuffs (the debuff row). Parameters: [duration (float, seconds)].
#pragma once

#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data {

class ControlStatus : public StatusDuration {
public:
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    bool isBuff() const override { return false; }

protected:
    ControlStatus() = default;
    // Interrupts the skill being cast (when the actor has a skill set).
    void BreakCast();
    // Stops movement and the attack driver at once.
    void StopActor();
    // Control off, then the attack driver again unless the actor died meanwhile. Movement stays
    // off: the flow or the next target search switches it back on.
    void Release();
};

}  // namespace Orvex::Data
