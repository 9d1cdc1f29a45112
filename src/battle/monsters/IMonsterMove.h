// How a monster moves around the controlled hero beyond plain chasing: bound at the end of the
// monster's Init (while it sleeps), told of its activation and of each attack start, and ended when
// the monster goes back to its pool. Destroy (and the rule's end) releases what the rule watches.
#pragma once

namespace Orvex::Data {

class Monster;

class IMonsterMove {
public:
    virtual ~IMonsterMove() = default;

    virtual void Init(Monster& monster) = 0;
    virtual void MonsterActive() = 0;
    virtual void MonsterAttack() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Orvex::Data
