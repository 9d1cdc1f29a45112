// A death volume of a map: an actor that enters it dies with no killer, unless it is a companion
// sharing its player's HP.
#pragma once

#include <span>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/ITriggerListener.h"
#include "platform/engine/RaycastHit.h"

namespace Orvex::Data {

class DeathCollider final : public Flint::FlintBehaviour, public platform::ITriggerListener {
public:
    void OnTriggerEnter(platform::Collider& other) override;

    // The "Ground" colliders other than spheres that a ray from 10 above `position` straight down,
    // 50 long, meets (at most as many as `hits` holds, which the probe fills), and the last of them.
    struct GroundBelow {
        int count = 0;
        platform::Collider* last = nullptr;
        // A single ground that kills.
        bool IsLoneDeadly() const;
    };
    static GroundBelow ProbeGround(const platform::Vector3& position,
                                   std::span<platform::RaycastHit> hits);
};

}  // namespace Orvex::Data
