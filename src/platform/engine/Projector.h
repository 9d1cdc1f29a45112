// Projects a material onto what lies below it (ground marks, blob shadows): the projection frustum,
// the material and the layers it skips.
#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"

namespace platform {

// Holds settings only: the setters store what they are given without checking it, so the caller
// keeps the near plane in front of the far one.
class Projector final : public Behaviour {
public:
    Projector() = default;
    // Memberwise, so a copy shares the same Material object, and a change to that material shows
    // in both.
    Projector(const Projector& other) = default;
    PLATFORM_CLONABLE(Projector)

    bool orthographic() const { return orthographic_; }
    // Switching the mode leaves the orthographic size and the field of view as they were, so
    // switching back loses neither.
    void SetOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float aspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio) { aspectRatio_ = ratio; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    int ignoreLayers() const { return ignoreLayers_; }
    // A bit per layer, not a layer number: layer 3 is 8, and the default 0 names no layer.
    void SetIgnoreLayers(int mask) { ignoreLayers_ = mask; }

private:
    bool orthographic_ = true;
    float orthographicSize_ = 1;
    float aspectRatio_ = 1;
    float fieldOfView_ = 30;
    float near_ = 0.1f;
    float far_ = 100;
    std::shared_ptr<Material> material_;
    int ignoreLayers_ = 0;
};

}  // namespace platform
