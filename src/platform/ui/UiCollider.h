// The touch area of a widget: a box in its object's local space that the input camera's hit tests
// find. Added to a widget object with a zero size, it takes the widget's rectangle. (It plays the part
// of a physics box collider until the engine has one.)
#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"

namespace platform::ui {

class UiCollider : public Behaviour {
public:
    UiCollider() = default;
    UiCollider(const UiCollider& other);
    ~UiCollider() override;
    PLATFORM_CLONABLE(UiCollider)

    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<UiCollider*>& List();

    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size) { size_ = size; }

    // Whether the world point, taken into local space, lies in the box (depth ignored).
    bool Contains(const Vector3& worldPoint) const;
    // The box's centre in world space.
    Vector3 WorldCenter() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 center_;
    Vector3 size_;
};

}  // namespace platform::ui
