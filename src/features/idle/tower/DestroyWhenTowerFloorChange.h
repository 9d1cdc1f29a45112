// DestroyWhenTowerFloorChange: removes the battle object it sits on (a ghost hero or supporter that a
// supporter skill spawned) at the tower's next floor change, with the appearance effect at its place;
// the floor current when it starts does not count. Acts at most once. Install puts it on the ghosts.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Tower {

class DestroyWhenTowerFloorChange : public Flint::FlintBehaviour {
public:
    static constexpr const char* AppearEffect = "Client/Characters/PlayerAppear";
    static constexpr float EffectSeconds = 2.0f;

    DestroyWhenTowerFloorChange() = default;
    DestroyWhenTowerFloorChange(const DestroyWhenTowerFloorChange& other)
        : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(DestroyWhenTowerFloorChange)

    // Adds the component to, and takes it off, the ghosts the supporter skills spawn.
    static void Install();

    void Start() override;
    // Ends the floor subscription; owners that destroy the object themselves call it first.
    void OnReuse();
    void OnFloorChange(std::uint32_t floor);

private:
    platform::rx::Disposable _sub;
    bool _subscribed = false;
};

}  // namespace Orvex::Tower
