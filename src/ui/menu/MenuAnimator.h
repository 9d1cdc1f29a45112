// MenuAnimator: the opening and closing animation states of a menu ("in", "out") as state: the current
// state's name and its normalized time, advanced on the game clock while enabled. A menu resource
// carries it where the menu animates.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace Orvex::UI {

class MenuAnimator : public platform::Behaviour {
public:
    MenuAnimator() = default;
    MenuAnimator(const MenuAnimator& other) = default;
    PLATFORM_CLONABLE(MenuAnimator)

    const std::string& CurrentStateName() const { return state_; }
    float NormalizedTime() const { return normalizedTime_; }
    // Seconds one state takes to play once.
    float StateLength() const { return length_; }
    void SetStateLength(float seconds) { length_ = seconds; }

    // Starts the state from its beginning.
    void Play(std::string state);

    void Update() override;

private:
    std::string state_;
    float normalizedTime_ = 0.0f;
    float length_ = 0.5f;
};

}  // namespace Orvex::UI
