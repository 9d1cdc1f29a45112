/*
 * Begin sets up and enables the one spring an object has, and Update then covers part of the
 * remaining distance per frame. Each step also shifts the clip offset and tells a scroll view on
 * the same object. On arrival the spring switches itself off.
 */
#include "platform/ui/SpringPanel.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"

namespace platform::ui {

SpringPanel* SpringPanel::Begin(GameObject* object, const Vector3& position, float strength) {
    auto* spring = object->GetOrAddComponent<SpringPanel>();
    spring->Target = position;
    spring->Strength = strength;
    // A reused spring drops its last callback, so set OnFinished after Begin.
    spring->OnFinished.Clear();
    spring->SetEnabled(true);
    return spring;
}

void SpringPanel::Update() {
    const float dt = Mathf::Min(Time::unscaledDeltaTime(), 1.0f);
    Transform* t = GetTransform();
    const Vector3 before = t->LocalPosition();
    // Exponential decay makes the path independent of the frame rate: at Strength 10, dt 0.1
    // covers about 63% of the distance, as do two steps of 0.05.
    const float k = 1.0f - Mathf::Exp(-Strength * dt);
    Vector3 after = before + (Target - before) * k;
    // Squared distance, so within 0.01 units; easing alone would only approach the target.
    const bool arrived = (Target - after).SqrMagnitude() < 0.0001f;
    if (arrived)
        after = Target;
    t->SetLocalPosition(after);
    if (auto* panel = GetComponent<UiPanel>()) {
        const Vector3 moved = after - before;
        const Vector2 offset = panel->ClipOffset();
        panel->SetClipOffset({offset.x - moved.x, offset.y - moved.y});
    }
    if (auto* scroll = GetComponent<UiScrollView>())
        scroll->NotifyMoved();
    if (arrived) {
        // Disabled before the callback, so a Begin called from it leaves the spring running.
        SetEnabled(false);
        OnFinished.Invoke();
    }
}

}  // namespace platform::ui
