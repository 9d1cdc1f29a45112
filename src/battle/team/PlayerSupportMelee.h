// A supporter that fights at close range: it walks up to its target and surrounds it, attacking
// once it stands at its adjust point (within 1 on the ground, or stuck on the way) and from then on
// while its target stays in reach. It follows from the start, without waiting for the owner's run,
// and has no distance beyond which it ignores the reasons to stand. Everything else is the base's.
#pragma once

#include "battle/team/PlayerSupport.h"

namespace Orvex::Data {

class PlayerSupportMelee final : public PlayerSupport {
public:
    PlayerSupportMelee() = default;
    PlayerSupportMelee(const PlayerSupportMelee& other) = default;
    PLATFORM_CLONABLE(PlayerSupportMelee)

    // Index 1 beyond the target from the owner, 2 and 3 at its flanks, each just inside reach.
    platform::Transform* CalcAdjustPos() override;

protected:
    void Update() override;
};

}  // namespace Orvex::Data
