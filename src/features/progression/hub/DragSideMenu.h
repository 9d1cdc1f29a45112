// DragSideMenu: the side menu's drag area. AddClickEvent makes taps and drags on the area and on its
// mask reach the frame's centre area, as if they had landed there; nothing is forwarded until then.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Transform;
}

namespace Orvex::Hub {

class DragSideMenu final : public Flint::FlintBehaviour {
public:
    DragSideMenu() = default;
    DragSideMenu(const DragSideMenu& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(DragSideMenu)

    // Forwards click, drag start, drag and drag end of this object and of Mask to `centreArea`.
    void AddClickEvent(platform::GameObject* centreArea);

    platform::WeakRef<platform::GameObject> Mask;
    platform::WeakRef<platform::Transform> bg;
};

}  // namespace Orvex::Hub
