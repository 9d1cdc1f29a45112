// Gives a copied animator the battle state behaviours its controller asset lists: a copy of an
// animator keeps only the engine's plain behaviours, so a model resource that pools copy carries
// this beside its animator and loads them when the copy wakes. Models that share one controller
// but differ in a state's marks (a melee and a ranged attack) lay their own over it.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"

namespace Orvex::Data {

class StateBehavioursLoader final : public Flint::FlintBehaviour {
public:
    StateBehavioursLoader() = default;
    StateBehavioursLoader(const StateBehavioursLoader& other)
        : Flint::FlintBehaviour(other),
          ControllerPath(other.ControllerPath),
          ExtraBehaviours(other.ExtraBehaviours) {}
    PLATFORM_CLONABLE(StateBehavioursLoader)

    std::string ControllerPath;  // resource path of the controller ("Animators/Hero")
    // Further "battleBehaviours" in the controller's form ({"layers": [{"states": [...]}]}),
    // added after the controller's own; empty for none.
    std::string ExtraBehaviours;

protected:
    void Awake() override;
};

}  // namespace Orvex::Data
