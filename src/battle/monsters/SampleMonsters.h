// The sample monsters' templates for headless battles and tests, registered by path: "Client/Monsters/"
// followed by each Animation of the local server's monster table, on the two goblin bodies:
//   melee  Goblin_Melee, Skeleton_Warrior, Orc_Brute, Goblin_King: the attack clip's events land
//          the hit ("Animators/Goblin"), reach 2;
//   ranged Goblin_Archer, Skeleton_Mage, Imp_Caster, Lich_Lord: a state behaviour shoots pooled
//          arrows at the middle of the attack ("Animators/GoblinArcher"), reach 8.
// Each carries a Monster (DiscoverDis 10, speed 3), a Seeker, an avoidance agent (radius 0.5), a
// GraphUpdateArea, the child "view" with the animator and its skinned "Body" below, and the
// AttackDisPos marker at the reach. What a template copy could not carry (the clip-event relay, the
// arrows and their shooter) SampleMonsterBody makes on each instance as it wakes.
#pragma once

#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"

namespace Orvex::Data {

class SampleMonsters {
public:
    // Registers the templates; again replaces them.
    static void Register();
    // The Animation names served, melee first.
    static const std::vector<std::string>& Animations();
};

class SampleMonsterBody final : public Flint::FlintBehaviour {
public:
    SampleMonsterBody() = default;
    SampleMonsterBody(const SampleMonsterBody& other)
        : Flint::FlintBehaviour(other), Ranged(other.Ranged) {}
    PLATFORM_CLONABLE(SampleMonsterBody)

    bool Ranged = false;

protected:
    void Awake() override;
};

}  // namespace Orvex::Data
