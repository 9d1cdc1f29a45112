// UIPlayerView: a menu's hero preview with rotate buttons: a click turns the model one step, a press
// held past half a second keeps turning it every frame until it is released.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector2.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class SimpleUserData;
}

namespace Orvex::UI {

class UIPlayerView : public Flint::FlintBehaviour {
public:
    UIPlayerView() = default;
    // Copies the base and the four settings only. The model reference, press flag, summed rotation
    // and coroutine handle stay at their defaults, so a clone starts unpressed and holds no handle
    // to a rotation that runs on its source. A new setting must be added to this list by hand, or
    // clones silently get its default value.
    UIPlayerView(const UIPlayerView& other)
        : Flint::FlintBehaviour(other),
          _rotateAngle(other._rotateAngle),
          _rotateSpeed(other._rotateSpeed),
          _btnRotateClockwise(other._btnRotateClockwise),
          _btnRotateAntiClockwise(other._btnRotateAntiClockwise) {}
    PLATFORM_CLONABLE(UIPlayerView)

    void Init();
    void Show(const Data::SimpleUserData& summary);
    void Hide();
    void RotateClockwise(platform::ui::UiButton* button);
    void RotateAntiClockwise(platform::ui::UiButton* button);
    void Rotate(platform::Vector2 angle);
    void RotateClockwiseContinuous(platform::ui::UiButton* button, bool pressed);
    void RotateAntiClockwiseContinuous(platform::ui::UiButton* button, bool pressed);
    platform::Vector2 TotalRotation() const { return _totalVec; }

    platform::Vector2 _rotateAngle{0.0f, 30.0f};
    float _rotateSpeed = 2.0f;
    platform::WeakRef<platform::ui::UiButton> _btnRotateClockwise;
    platform::WeakRef<platform::ui::UiButton> _btnRotateAntiClockwise;

private:
    void Continuous(bool pressed, platform::Vector2 step);
    // Takes the step by value because a coroutine keeps its own copy of such a parameter across
    // suspensions; a reference to a caller's temporary would dangle after the first wait.
    platform::Routine RotateWhilePressed(platform::Vector2 step);

    platform::WeakRef<platform::Transform> _playerView;
    bool _isPress = false;
    // Read from outside through TotalRotation, and not handed on to a clone.
    platform::Vector2 _totalVec;
    platform::Coroutine _continuous;
};

}  // namespace Orvex::UI
