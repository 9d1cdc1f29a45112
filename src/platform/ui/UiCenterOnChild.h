// Put on the object holding a scroll view's items: when a drag ends (and at start) the item nearest the
// centre of the view's region springs to the centre, and OnCenter names it.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiCallback.h"

namespace platform::ui {

class UiScrollView;

class UiCenterOnChild : public Behaviour {
public:
    UiCenterOnChild() = default;
    UiCenterOnChild(const UiCenterOnChild& other)
        : Behaviour(other), SpringStrength(other.SpringStrength) {}
    PLATFORM_CLONABLE(UiCenterOnChild)

    float SpringStrength = 8.0f;
    UiCallback<GameObject*> OnCenter;

    GameObject* CenteredObject() const { return centered_.Get(); }
    // Centres the active child nearest the centre.
    void Recenter();
    // Springs the view so that `target` (a child) sits at the centre of the region.
    void CenterOn(Transform* target);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UiScrollView* View() const;

    WeakRef<GameObject> centered_;
    WeakRef<UiScrollView> subscribed_;
    SubscriptionToken token_ = 0;
};

}  // namespace platform::ui
