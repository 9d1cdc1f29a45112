/*
 * Adds frame time divided by state length, without a cap: 0.1 s at length 0.5 adds 0.2.
 */
#include "ui/menu/MenuAnimator.h"

#include <utility>

#include "platform/engine/Time.h"

namespace Orvex::UI {

void MenuAnimator::Play(std::string state) {
    state_ = std::move(state);
    normalizedTime_ = 0.0f;
}

void MenuAnimator::Update() {
    if (length_ > 0.0f)
        normalizedTime_ += platform::Time::deltaTime() / length_;
}

}  // namespace Orvex::UI
