// DrawCircle: the turning summoning circle between the player's draw button and the request. It
// turns and waits for a tap (or for a set time), then sends the draw operation and hands the reply
// on; during the reveal it turns faster and fades away. The draw menu has one; the AR view owns a
// second one, which hiding and cancelling leave visible.
#pragma once

#include <cstdint>
#include <memory>

#include "features/shop/draw/DrawOperation.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Animator;
}

namespace Orvex::Draw {

class DrawCircle : public Flint::FlintBehaviour {
public:
    DrawCircle();
    DrawCircle(const DrawCircle& other);
    ~DrawCircle() override;
    PLATFORM_CLONABLE(DrawCircle)

    // Settings of the template.
    float _timeBeforeAutoClick = 0;  // seconds the circle waits for a tap
    float _feverModeSpeed = 1;       // animation speed while it fades out
    float _timeBeforeFade = 0;       // seconds at that speed before it hides
    platform::ui::ChildRef<platform::Animator> _animator;

    bool CanClick() const { return _canClick; }
    bool HideWhenCancel() const { return _hideWhenCancel; }

    // Resets the circle and starts the turning: the wait for a tap, the request with `poolId`, then
    // `callback` with the reply. A refusal reaches `failAction` only (from the request layer).
    void ShowCircle(DrawOperation rpc, std::uint32_t poolId, DrawSuccess callback,
                    DrawFailure failAction, bool hide);
    // The player's tap: ends the wait at once, only while the circle waits.
    void OnClick();
    // Speed 1 and the circle's object active.
    void ResetState();
    // Deactivates the circle when it hides on cancel; otherwise nothing.
    void Hide();
    void OnCancel() { Hide(); }
    // Active at fever speed for _timeBeforeFade seconds, then hidden when it hides on cancel.
    platform::Routine Fade();

private:
    platform::Routine Turning(DrawOperation rpc, std::uint32_t poolId, DrawSuccess callback,
                              DrawFailure failAction);
    void SetSpeed(float speed);

    bool _canClick = false;
    bool _hideWhenCancel = true;
    std::unique_ptr<Message::DrawMsg> _reply;  // kept only until it is handed on
};

}  // namespace Orvex::Draw
