// A death volume of a map: an actor that enters it dies with no killer, unless it is a companion
// sharing its player's HP.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/ITriggerListener.h"

namespace Orvex::Data {

class DeathCollider final : public Flint::FlintBehaviour, public platform::ITriggerListener {
public:
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Orvex::Data
