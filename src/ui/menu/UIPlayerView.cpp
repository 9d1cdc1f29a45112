/*
 * Shows a player's model through the global menu group and turns it with two buttons, by a step
 * per click or steadily while a button is held. Init ties the buttons to the handlers, Show keeps
 * the model's transform, and both ways of turning end in Rotate, which adds to one running angle.
 * Without a model, turning does nothing.
 */
#include "ui/menu/UIPlayerView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"

namespace Orvex::UI {

void UIPlayerView::Init() {
    // The handlers hold weak references, so an event that arrives after the view is destroyed is
    // dropped.
    platform::WeakRef<UIPlayerView> self = this;
    auto hook = [self](platform::ui::UiButton* button,
                       void (UIPlayerView::*click)(platform::ui::UiButton*),
                       void (UIPlayerView::*press)(platform::ui::UiButton*, bool)) {
        if (!button)
            return;
        platform::WeakRef<platform::ui::UiButton> b = button;
        auto* listener = platform::ui::UiEventListener::Get(button->GetGameObject());
        listener->onClick.Subscribe([self, b, click](platform::GameObject*) {
            if (self)
                (self.Get()->*click)(b.Get());
        });
        listener->onPress.Subscribe([self, b, press](platform::GameObject*, bool pressed) {
            if (self)
                (self.Get()->*press)(b.Get(), pressed);
        });
    };
    hook(_btnRotateClockwise.Get(), &UIPlayerView::RotateClockwise,
         &UIPlayerView::RotateClockwiseContinuous);
    hook(_btnRotateAntiClockwise.Get(), &UIPlayerView::RotateAntiClockwise,
         &UIPlayerView::RotateAntiClockwiseContinuous);
}

void UIPlayerView::Show(const Data::SimpleUserData& summary) {
    GlobalMenuUIGroupManager* group = GlobalMenuUIGroupManager::Instance();
    platform::GameObject* model =
        group ? group->ShowPlayerView(cachedTransform(), summary) : nullptr;
    // With no group or no model this becomes null, which turns Rotate and Continuous into no-ops.
    _playerView = model ? model->GetTransform() : nullptr;
}

void UIPlayerView::Hide() {
    _playerView = nullptr;
    if (GlobalMenuUIGroupManager* group = GlobalMenuUIGroupManager::Instance())
        group->HidePlayerView();
}

void UIPlayerView::RotateClockwise(platform::ui::UiButton*) {
    Rotate(_rotateAngle);
}
void UIPlayerView::RotateAntiClockwise(platform::ui::UiButton*) {
    Rotate(-_rotateAngle);
}

void UIPlayerView::Rotate(platform::Vector2 angle) {
    if (!_playerView)
        return;
    // The summed angle is written whole rather than read back from the transform: from y = 350, a
    // step of 20 writes 370, with no wrapping.
    _totalVec = _totalVec + angle;
    _playerView->SetLocalEulerAngles({_totalVec.x, _totalVec.y, 0.0f});
}

void UIPlayerView::RotateClockwiseContinuous(platform::ui::UiButton*, bool pressed) {
    Continuous(pressed, {0.0f, _rotateSpeed});
}
void UIPlayerView::RotateAntiClockwiseContinuous(platform::ui::UiButton*, bool pressed) {
    Continuous(pressed, {0.0f, -_rotateSpeed});
}

void UIPlayerView::Continuous(bool pressed, platform::Vector2 step) {
    if (!_playerView)
        return;
    _isPress = pressed;
    if (!pressed)
        return;
    // Without this, a release and new press within the half second would leave two routines
    // running, both seeing _isPress true and doubling the speed.
    if (_continuous)
        StopCoroutine(_continuous);  // one turning routine per held button
    _continuous = StartCoroutine(RotateWhilePressed(step));
}

// The initial wait separates a click from a hold: a release before 0.5 s clears _isPress, so the
// loop never runs. After that, step is added once per frame, not per second.
platform::Routine UIPlayerView::RotateWhilePressed(platform::Vector2 step) {
    co_await platform::WaitForSeconds{0.5f};
    while (_isPress) {
        Rotate(step);
        co_await platform::NextFrame{};
    }
}

}  // namespace Orvex::UI
