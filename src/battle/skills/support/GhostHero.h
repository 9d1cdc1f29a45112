// A ghost copy of a hero made by the ghost skills: a second hero actor from the pool, with copies of
// the hero's attributes and battle data, the ghost look, following the hero as a team member and
// casting with it; its hits are credited where its skill says. Ending it takes its hooks and
// helpers off and returns it to the pool; a ghost already torn down (by a tower floor change) ends
// as nothing.
#pragma once

#include <functional>
#include <memory>

#include "battle/actors/PersonAttack.h"
#include "platform/base/Event.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Player;

class GhostHero {
public:
    static constexpr const char* RESOURCE = "Client/Characters/Player";
    using Credit = std::function<void(float damage, bool isSkill)>;

    // The ghost of `hero` fighting on `side` with global attack ratio `sr` - 1; null, logged, when
    // the hero has no battle data or the resource cannot be had.
    static std::unique_ptr<GhostHero> Spawn(Player& hero, PersonAttack::TargetType side, float sr,
                                            Credit credit);
    GhostHero(const GhostHero&) = delete;
    GhostHero& operator=(const GhostHero&) = delete;
    ~GhostHero();

    Player* ghost() const { return _ghost.Get(); }

private:
    GhostHero() = default;

    platform::WeakRef<Player> _ghost;
    Credit _credit;
    platform::SubscriptionToken _normalHit = 0, _skillHit = 0;
};

}  // namespace Orvex::Data
