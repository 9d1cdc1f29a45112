// Moves a camera after weighted targets on two axes (horizontal x and vertical y of the world, or z with
// VerticalAxisZ): the goal is the targets' average by influence plus the offset; the camera closes
// on it with a smooth damp per axis. A target added or removed with a duration blends its influence in
// or out over that time. Ticked in the camera pass on the game clock.
#pragma once

#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {

class Transform;

class CameraFollow2D final : public Behaviour {
public:
    struct CameraTarget {
        WeakRef<Transform> target;
        float influenceH = 1;
        float influenceV = 1;
        Vector2 offset;
        float weight = 1;  // the blend, 0..1
        float blendFrom = 1;
        float blendTo = 1;
        float blendTime = 0;
        float blendElapsed = 0;
    };

    CameraFollow2D() = default;
    CameraFollow2D(const CameraFollow2D& other) = default;
    ~CameraFollow2D() override;
    PLATFORM_CLONABLE(CameraFollow2D)

    void AddCameraTarget(Transform* target, float influenceH = 1, float influenceV = 1,
                         float duration = 0, Vector2 offset = {});
    void RemoveCameraTarget(Transform* target, float duration = 0);
    void RemoveAllCameraTargets(float duration = 0);
    const std::vector<CameraTarget>& CameraTargets() const { return targets_; }
    // Moves target `index`'s 2D offset; ignored past the list.
    void SetTargetOffset(std::size_t index, Vector2 offset) {
        if (index < targets_.size())
            targets_[index].offset = offset;
    }

    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    float HorizontalFollowSmoothness() const { return smoothH_; }
    float VerticalFollowSmoothness() const { return smoothV_; }
    void SetFollowSmoothness(float horizontal, float vertical) {
        smoothH_ = horizontal, smoothV_ = vertical;
    }
    bool VerticalAxisZ() const { return axisZ_; }
    void SetVerticalAxisZ(bool z) { axisZ_ = z; }
    // The camera moved in the latest step.
    bool IsMoving() const { return moving_; }
    // Where the targets put the camera (before smoothing); the camera's own place without targets.
    Vector2 TargetsMidPoint() const;

    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float& Vertical(Vector3& v) const { return axisZ_ ? v.z : v.y; }

    std::vector<CameraTarget> targets_;
    Vector2 offset_;
    float smoothH_ = 0.15f;
    float smoothV_ = 0.15f;
    bool axisZ_ = false;
    bool moving_ = false;
    Vector2 velocity_;
};

}  // namespace platform
