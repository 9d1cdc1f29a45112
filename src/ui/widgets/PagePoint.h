// PagePoint: one page dot; its highlight shows while it is the current page's dot.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

class PagePoint : public Flint::FlintBehaviour {
public:
    PagePoint() = default;
    PagePoint(const PagePoint& other)
        : Flint::FlintBehaviour(other), ActivePoint(other.ActivePoint) {}
    PLATFORM_CLONABLE(PagePoint)

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active);

    platform::WeakRef<platform::GameObject> ActivePoint;

private:
    bool _isActive = false;
};

}  // namespace Orvex::UI
