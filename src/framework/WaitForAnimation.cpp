#include "framework/WaitForAnimation.h"

#include <utility>

namespace Flint {

WaitForAnimation::WaitForAnimation(const std::vector<platform::Component*>& animations) {
    for (platform::Component* c : animations) this->animations.emplace_back(c);
}

std::vector<WaitForAnimation::PlayingTest>& WaitForAnimation::Kinds() {
    static auto* kinds = new std::vector<PlayingTest>();
    return *kinds;
}

void WaitForAnimation::AddKind(PlayingTest test) { Kinds().push_back(std::move(test)); }

bool WaitForAnimation::finished() const {
    for (const auto& ref : animations) {
        const platform::Component* c = ref.Get();
        if (!c) continue;
        for (const PlayingTest& test : Kinds()) {
            const std::optional<bool> playing = test(*c);
            if (!playing) continue;
            if (*playing) return false;
            break;
        }
    }
    return true;
}

}  // namespace Flint
