// UnpopOnPause: removes its object after 10 s of game time, or at once when the application is paused,
// resumed, focused or unfocused.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

class UnpopOnPause : public platform::Behaviour {
public:
    UnpopOnPause() = default;
    UnpopOnPause(const UnpopOnPause& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(UnpopOnPause)

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    static platform::Routine RemoveLater(platform::WeakRef<platform::GameObject> object);
    void RemoveNow();

    platform::Coroutine hideCo;
};

}  // namespace Orvex::UI
