// Damage every second until the actor dies or the status is ended from outside (no countdown): a
// supporter's physical hit of [0] from [1], the first at once. The ticks run on the run's host and
// check before each that the status is still on its living actor. Parameters: [damage per tick
// (float), source (Person)].
#pragma once

#include "battle/statuses/StatusBase.h"
#include "battle/statuses/StatusRoutine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2402 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status2402)
    static constexpr float INTER = 1;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    bool Destroy() override;

private:
    bool Tick();

    float _damage = 0;
    platform::WeakRef<Person> _who;
    StatusRoutine _cor;
};

}  // namespace Orvex::Data
