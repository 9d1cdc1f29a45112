/*
 * Runs a covered-screen transition as one routine on the main runner, with the menu held weakly
 * and checked after each wait. WorkPending drops once the callback has returned.
 */
#include "ui/menu/MaskMenu.h"

#include <utility>

#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/TweenAlpha.h"

namespace Orvex::UI {

void MaskMenu::Tween(float time, std::function<void()> onMaskAll) {
    _onMaskAll = std::move(onMaskAll);
    _workPending = true;
    platform::RoutineRunner::Main().StartCoroutine(Fade(this, time));
}

void MaskMenu::BlightToDarkFinish() {
    if (_onMaskAll)
        _onMaskAll();
}

// For a time of 1, the fade in takes 0.5 s, the work runs at 0.6 s, the fade out starts at 1.1 s
// and the menu closes at 1.6 s.
platform::Routine MaskMenu::Fade(platform::WeakRef<MaskMenu> self, float time) {
    const float half = time * 0.5f;
    platform::ui::TweenAlpha* tween =
        self && self->_mask ? platform::ui::TweenAlpha::Begin(self->_mask.Get(), half, 1.0f)
                            : nullptr;
    platform::WeakRef<platform::ui::TweenAlpha> tweenRef = tween;
    co_await platform::WaitForSeconds{half + 0.1f};
    if (!self)
        co_return;
    if (self->_onMaskAll)
        self->_onMaskAll();
    // The callback may have destroyed this menu, hence the new check.
    if (self)
        self->_workPending = false;
    co_await platform::WaitForSeconds{0.5f};
    if (!self)
        co_return;
    if (tweenRef) {
        tweenRef->ResetToBeginning();
        tweenRef->OnFinished.Clear();
        tweenRef->From = 1.0f;
        tweenRef->To = 0.0f;
        tweenRef->PlayForward();
    }
    co_await platform::WaitForSeconds{half};
    if (self)
        self->unpopMe();
}

}  // namespace Orvex::UI
