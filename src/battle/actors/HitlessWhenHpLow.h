// Keeps an actor from dying: at or below `HitlessHp` it becomes fully invulnerable (bit 1), and a
// killing blow leaves it at 1 HP.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Data {

class Person;

class HitlessWhenHpLow final : public Flint::FlintBehaviour {
public:
    std::int32_t HitlessHp = 1;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::WeakRef<Person> _person;
    platform::rx::Disposable _sub;
    platform::SubscriptionToken _dying = 0;
};

}  // namespace Orvex::Data
