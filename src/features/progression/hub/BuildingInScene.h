// BuildingInScene: one building of the 3D town: the points its camera move and screen label use, its
// collider, and its type. A tap finds it on the parent of the collider the ray hit.
#pragma once

#include "features/progression/hub/BuildingType.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace Orvex::Hub {

class BuildingInScene final : public Flint::FlintBehaviour {
public:
    BuildingInScene() = default;
    BuildingInScene(const BuildingInScene& other) = default;
    PLATFORM_CLONABLE(BuildingInScene)

    platform::WeakRef<platform::Transform> CameraPoint;
    platform::WeakRef<platform::Transform> LabelPoint;
    platform::WeakRef<platform::Collider> BuildingCollider;
    Hub::BuildingType BuildingType = Hub::BuildingType::MainCastle;
};

}  // namespace Orvex::Hub
