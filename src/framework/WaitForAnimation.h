// WaitForAnimation: a FlintCoroutine step that is finished once none of its animations still plays: a
// UI tween plays while it is enabled, an animator while its current state on layer 0 has not reached
// the end of its first play; destroyed elements and other kinds do not hold it.
//
// The toolkit's tweens (UiTweener and its kinds) and the engine's animator are known from the start;
// other kinds of playing components are taught with AddKind by the layer that owns them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "framework/FlintCoroutine.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace Flint {

class WaitForAnimation : public FlintCoroutine {
public:
    // Whether the component still plays, or nullopt when it is not of the kind the test knows.
    using PlayingTest = std::function<std::optional<bool>(const platform::Component&)>;

    explicit WaitForAnimation(const std::vector<platform::Component*>& animations);

    // Computed at each read.
    bool finished() const override;

    static void AddKind(PlayingTest test);

private:
    static std::vector<PlayingTest>& Kinds();

    std::vector<platform::WeakRef<platform::Component>> animations;
};

}  // namespace Flint
