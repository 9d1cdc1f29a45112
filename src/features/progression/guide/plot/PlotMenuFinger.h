// PlotMenuFinger: the battle screen's hint at the plot book: for five seconds after a main-line
// chapter becomes claimable (floors 15 to 200, the battle screens and the hint shown), its finger
// points at the book.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Guide {

class PlotMenuFinger : public Flint::FlintBehaviour {
public:
    static constexpr float ShowSeconds = 5.0f;
    static constexpr unsigned FirstFloor = 15;
    static constexpr unsigned LastFloor = 200;

    PlotMenuFinger() = default;
    PlotMenuFinger(const PlotMenuFinger& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(PlotMenuFinger)

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    platform::WeakRef<platform::GameObject> _finger;  // the pointing finger; "finger" when unset

private:
    platform::Routine Point();
    platform::GameObject* Finger();

    platform::rx::Disposable _watch;
};

}  // namespace Orvex::Guide
