// A raise of the critical chance and critical damage (buffs 113 and 116) for a number of the actor's
// normal attacks: it ends once the attack counter passes its start by more than that number, so the
// critical draws of count + 1 attacks see the raise. Parameters: [chance (float), damage (float),
// attacks (int)]. An actor without an attack driver is refused: nothing would ever end it.
#pragma once

#include <cstdint>

#include "battle/statuses/StatusBase.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Data {

class Status107 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status107)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    bool Destroy() override;
    void AddEffect();
    void OnAtkCountChange(std::int32_t value);
    void RemoveEffect();

private:
    float critAddRation = 0;
    float critDamageAddRation = 0;
    std::int32_t durationAtkCount = 0;
    std::int32_t _startCount = 0;
    platform::rx::Disposable countDis;  // on the attack counter, ended with the actor too
};

}  // namespace Orvex::Data
