/*
 * Holds weak references to the awaited components and, on each finished() call, asks the
 * registered tests in order whether a component still plays. The first test that recognises a
 * component decides for it, so a test added through AddKind is consulted only when the earlier
 * ones decline.
 */
#include "framework/WaitForAnimation.h"

#include <utility>

#include "platform/engine/Animator.h"
#include "platform/ui/UiTweener.h"

namespace Flint {

WaitForAnimation::WaitForAnimation(const std::vector<platform::Component*>& animations) {
    for (platform::Component* c : animations)
        this->animations.emplace_back(c);
}

std::vector<WaitForAnimation::PlayingTest>& WaitForAnimation::Kinds() {
    // The toolkit's tweens play while enabled; the engine's animator while layer 0 has not played once.
    static auto* kinds = new std::vector<PlayingTest>{
        [](const platform::Component& c) -> std::optional<bool> {
            if (const auto* tween = dynamic_cast<const platform::ui::UiTweener*>(&c))
                return tween->Enabled();
            return std::nullopt;
        },
        [](const platform::Component& c) -> std::optional<bool> {
            const auto* animator = dynamic_cast<const platform::Animator*>(&c);
            if (!animator)
                return std::nullopt;
            // The whole part of normalizedTime counts completed plays, so 0.5 is halfway through
            // the first; a looping state stops holding the wait after one pass.
            return animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
        }};
    return *kinds;
}

void WaitForAnimation::AddKind(PlayingTest test) {
    Kinds().push_back(std::move(test));
}

bool WaitForAnimation::finished() const {
    for (const auto& ref : animations) {
        const platform::Component* c = ref.Get();
        if (!c)
            continue;
        for (const PlayingTest& test : Kinds()) {
            const std::optional<bool> playing = test(*c);
            if (!playing)
                continue;
            if (*playing)
                return false;
            break;
        }
    }
    // Also reached with an empty list, so such a wait is finished at once.
    return true;
}

}  // namespace Flint
