// PlayArtifactAnim: the main menu's animation of artifact 1's timed unlock. Forwards (Play) it
// shows the artifact and flies it to the vault icon; the 20-minute timer starts when that flight
// ends. Backwards (PlayBack), when the artifact is collected, it plays the reverse and then starts
// guide 2102. Input is blocked from the start of each sequence to 99 % of its state; the flight
// happens once in the life of the component.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Animator;
}

namespace Orvex::Artifacts {

class PlayArtifactAnim : public Flint::FlintBehaviour {
public:
    static constexpr float FlightPoint = 0.6923077f;      // of "in": the flight starts
    static constexpr float BackwardPoint = 0.053846154f;  // of "out": nothing happens
    static constexpr float EndPoint = 0.99f;
    static constexpr float FlightSeconds = 0.33333334f;
    static constexpr std::uint32_t NextGuide = 2102;

    PlayArtifactAnim() = default;
    PlayArtifactAnim(const PlayArtifactAnim& other);
    PLATFORM_CLONABLE(PlayArtifactAnim)
    ~PlayArtifactAnim() override;

    // Set in the main menu's template.
    platform::ui::ChildRef<platform::Animator> animator1;  // plays "in"
    platform::ui::ChildRef<platform::Animator> animator2;  // plays "out"
    platform::ui::ChildRef<platform::GameObject> ArtifactModel;
    platform::ui::ChildRef<platform::GameObject> ArtifactIcon;  // the vault icon
    platform::ui::ChildRef<platform::GameObject> MiddlePoint;   // the curve's control point
    platform::ui::ChildRef<platform::GameObject> IconMask1;
    platform::ui::ChildRef<platform::GameObject> IconMask2;
    platform::ui::ChildRef<platform::GameObject> _clickMask;

    // The forward sequence; ends when it has reached its end point.
    platform::Routine Play();
    // Starts the backward sequence and returns at once.
    void PlayBack();
    // The flight to the icon, once.
    void StartAnim();

    bool Playing() const { return _playing; }
    bool Started() const { return started; }

    void OnDestroy() override;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    // Shows the mask and the animator's object and puts `mask` on the icon.
    void Begin(platform::Animator* animator, platform::GameObject* mask);
    void End(platform::Animator* animator);

    platform::rx::Disposable dis;  // the running sequence's watch
    bool started = false;
    bool _playing = false;
};

}  // namespace Orvex::Artifacts
