/*
 * Runs one draw from the tap to the reply. ShowCircle resets the circle and starts Turning, which
 * waits for a tap or the time limit, sends the request and then looks for _reply once a frame.
 * OnClick ends the wait through the shared canceller, and _canClick limits it to that wait.
 */
#include "features/shop/draw/DrawCircle.h"

#include <utility>

#include "Messages/DrawMsg.pb.h"

#include "framework/CancellerHelper.h"
#include "framework/IEnumeratorExtension.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Draw {
namespace {

using Flint::CancellerHelper;

// Wraps the delay as a routine, so that it can be started with a cancel token.
platform::Routine Wait(float seconds) {
    co_await platform::WaitForSeconds{seconds};
}

}  // namespace

// Defined here, where Message::DrawMsg is complete, as destroying the _reply pointer requires.
DrawCircle::DrawCircle() = default;
DrawCircle::~DrawCircle() = default;

// The waiting flag and the reply are left out: a clone starts with no draw under way.
DrawCircle::DrawCircle(const DrawCircle& other)
    : Flint::FlintBehaviour(other),
      _timeBeforeAutoClick(other._timeBeforeAutoClick),
      _feverModeSpeed(other._feverModeSpeed),
      _timeBeforeFade(other._timeBeforeFade),
      _hideWhenCancel(other._hideWhenCancel) {
    _animator.CopyFrom(other._animator, other.GetGameObject());
}

void DrawCircle::ShowCircle(DrawOperation rpc, std::uint32_t poolId, DrawSuccess callback,
                            DrawFailure failAction, bool hide) {
    ResetState();
    StartCoroutine(Turning(std::move(rpc), poolId, std::move(callback), std::move(failAction)));
    _hideWhenCancel = hide;
}

platform::Routine DrawCircle::Turning(DrawOperation rpc, std::uint32_t poolId, DrawSuccess callback,
                                      DrawFailure failAction) {
    // A canceller cancelled by an earlier tap is replaced, so that tap never skips this wait.
    const auto canceller =
        CancellerHelper::Current(CancellerHelper::CancellerType::SupporterDrawCircle);
    _canClick = true;
    co_await Flint::IEnumeratorExtension::Start(Wait(_timeBeforeAutoClick), canceller->Token());
    _canClick = false;

    // Drops a reply left by an earlier run, which would end the loop below at once.
    _reply.reset();
    if (rpc) {
        platform::WeakRef<DrawCircle> self = this;
        // The reply is copied because the routine reads it after this callback has returned.
        rpc(
            poolId,
            [self](const Message::DrawMsg& reply) {
                if (DrawCircle* circle = self.Get())
                    circle->_reply = std::make_unique<Message::DrawMsg>(reply);
            },
            std::move(failAction));
    }
    // A refusal never keeps a reply: the routine waits until the circle is hidden, which ends it.
    while (!_reply)
        co_await platform::NextFrame{};
    // Moved out before the callback runs, so _reply is already empty if the callback starts
    // another draw.
    const std::unique_ptr<Message::DrawMsg> reply = std::move(_reply);
    if (callback)
        callback(*reply);
}

void DrawCircle::OnClick() {
    if (!_canClick)
        return;
    // Cleared before the cancel, so a second tap does nothing.
    _canClick = false;
    CancellerHelper::Current(CancellerHelper::CancellerType::SupporterDrawCircle)->Cancel();
}

void DrawCircle::SetSpeed(float speed) {
    if (platform::Animator* animator = _animator.Get(GetGameObject()))
        animator->SetSpeed(speed);
}

void DrawCircle::ResetState() {
    SetSpeed(1);
    GetGameObject()->SetActive(true);
}

void DrawCircle::Hide() {
    if (_hideWhenCancel)
        GetGameObject()->SetActive(false);
}

platform::Routine DrawCircle::Fade() {
    // Runs on a host of its own: the circle may be gone before the fade ends.
    platform::WeakRef<DrawCircle> self = this;
    GetGameObject()->SetActive(true);
    SetSpeed(_feverModeSpeed);
    co_await platform::WaitForSeconds{_timeBeforeFade};
    if (DrawCircle* circle = self.Get(); circle && circle->_hideWhenCancel)
        circle->GetGameObject()->SetActive(false);
}

}  // namespace Orvex::Draw
