/*
 * Keeps one shared list of enabled colliders and tests points against each one's box. Awake fills
 * an unset box from the widget on the same object, OnEnable enters the collider in the list and
 * OnDisable takes it out. The destructor removes it too, since the list holds raw pointers that
 * must not outlive their objects.
 */
#include "platform/ui/UiCollider.h"

#include <algorithm>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {
std::vector<UiCollider*>& Colliders() {
    static std::vector<UiCollider*> colliders;
    return colliders;
}
}  // namespace

UiCollider::UiCollider(const UiCollider& other)
    : Behaviour(other), center_(other.center_), size_(other.size_) {}

UiCollider::~UiCollider() {
    auto& list = Colliders();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<UiCollider*>& UiCollider::List() {
    return Colliders();
}

// Edges count as inside: with centre x 10 and size 40, local x from -10 to 30 is accepted.
bool UiCollider::Contains(const Vector3& worldPoint) const {
    const Vector3 local = GetTransform()->InverseTransformPoint(worldPoint);
    return Mathf::Abs(local.x - center_.x) <= size_.x * 0.5f &&
           Mathf::Abs(local.y - center_.y) <= size_.y * 0.5f;
}

Vector3 UiCollider::WorldCenter() const {
    return GetTransform()->TransformPoint(center_);
}

void UiCollider::Awake() {
    // Only an exactly zero size is filled in, so a size set earlier stays. Opposite corners (-50,
    // -20) and (50, 20) give centre (0, 0) and size 100 by 40.
    if (size_ == Vector3::Zero()) {
        if (auto* widget = GetComponent<UiWidget>()) {
            const auto c = widget->LocalCorners();
            center_ = Vector3((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0.0f);
            size_ = Vector3(c[2].x - c[0].x, c[2].y - c[0].y, 0.0f);
        }
    }
}

void UiCollider::OnEnable() {
    auto& list = Colliders();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void UiCollider::OnDisable() {
    auto& list = Colliders();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace platform::ui
