// Sample fighter prefabs on the sample animator controllers, for headless battles and tests:
//   "Client/Characters/Player"     character controller; attack marks from state behaviours, the
//                                  attack speed bound to the animator ("AttackSpeed" × clip length)
//   "Client/Monsters/Goblin_Melee" avoidance agent; attack marks from clip events through
//                                  AnimationEvent.CastEventUpward
//   "Client/Monsters/Goblin_Archer" avoidance agent; two pooled arrows shot by a state behaviour
// Each carries Person and PersonAttack on its root and the animator on its child "Model"; the owner
// (hero or monster component) wires the driver and initialises the actor. Each is built afresh by
// its builder: the actor components hold hooks and events that a template copy could not carry.
#pragma once

#include <string_view>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class SampleFighters {
public:
    // A new fighter of that path at `position`, named after the path's last part; null for
    // another path.
    static platform::GameObject* Create(std::string_view path, const platform::Vector3& position);
};

// A stand-in for the battle flow's hero and monster components on a sample fighter, for tests and
// benchmarks: "IsAttack" while a target is selected, a walk up to the target while it is out of
// reach. Add it once the actor and its driver are initialised.
class SampleFighterOwner final : public Flint::FlintBehaviour {
public:
    // The sample hero attacks out of its run, so it runs all along.
    void Wire(bool hero);

private:
    bool _walking = false;
};

}  // namespace Orvex::Data
