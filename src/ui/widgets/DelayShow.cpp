/*
 * A coroutine deactivates _target, waits, then activates it.
 */
#include "ui/widgets/DelayShow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::UI {

platform::Routine DelayShow::ShowLate() {
    if (_target)
        _target->SetActive(false);
    co_await platform::WaitForSeconds{_delaySeconds};
    // Tested again because the target may be destroyed during the wait.
    if (_target)
        _target->SetActive(true);
}

}  // namespace Orvex::UI
