/*
 * A coroutine switches ControlAnim off, waits, then switches it on.
 */
#include "ui/widgets/DelayPlayAni.h"

#include "platform/engine/Animator.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::UI {

platform::Routine DelayPlayAni::PlayLate() {
    if (ControlAnim)
        ControlAnim->SetEnabled(false);
    co_await platform::WaitForSeconds{delayTime};
    // Tested again because the animator may be destroyed during the wait.
    if (ControlAnim)
        ControlAnim->SetEnabled(true);
}

}  // namespace Orvex::UI
