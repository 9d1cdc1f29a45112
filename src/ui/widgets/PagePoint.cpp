/*
 * Switches the highlight object only when the state changes; the state is recorded even if that
 * object is absent.
 */
#include "ui/widgets/PagePoint.h"

#include "platform/engine/GameObject.h"

namespace Orvex::UI {

void PagePoint::SetIsActive(bool active) {
    if (active == _isActive)
        return;
    if (ActivePoint)
        ActivePoint->SetActive(active);
    _isActive = active;
}

}  // namespace Orvex::UI
