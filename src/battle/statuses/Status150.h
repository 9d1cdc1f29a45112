// Rage: from its start until something destroys it, the actor's damage increase (buff 127) grows by a
// fixed step every second (the first at once); the end takes the whole raise back in one step.
// Parameters: [step (float), speed step (float, kept, not used)].
#pragma once

#include <cstdint>

#include "battle/statuses/StatusBase.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

class Status150 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status150)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    bool Destroy() override;
    void AddEffect();
    // Takes the raise back and stops the steps once, however often it is called.
    void RemoveEffect();

    std::int32_t Count() const { return _count; }

private:
    static platform::Routine AddEffectCor(std::weak_ptr<StatusBase> status, Status150* self);

    float attackRation = 0;
    float speedRation = 0;
    std::int32_t _count = 0;
    platform::Coroutine _cor;
    bool isRemoved = false;
};

}  // namespace Orvex::Data
