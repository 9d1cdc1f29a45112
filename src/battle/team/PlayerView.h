// The component on every hero body model: the bones the model builder hangs the weapon, hat and wing
// on, the root bone the actor takes, the node whose skinned renderer shows the body and the body's
// normal material. Set on the body resource; the bone references follow a clone of it.
#pragma once

#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Material;
class SkinnedMeshRenderer;
}  // namespace platform

namespace Orvex::Data {

class PlayerView final : public Flint::FlintBehaviour {
public:
    using Bone = platform::ui::ChildRef<platform::Transform>;

    PlayerView() = default;
    PlayerView(const PlayerView& other);
    PLATFORM_CLONABLE(PlayerView)

    platform::Transform* Get(const Bone& bone) const { return bone.Get(GetGameObject()); }
    // The body's skinned renderer (on BodyTrans); null when there is none.
    platform::SkinnedMeshRenderer* BodyRenderer() const;

    Bone BodyTrans;
    Bone WeaponRootBone;
    Bone CloakRootBone;
    Bone CloakRootBoneBattle;
    Bone HatRootBone;
    Bone FeetRootBone;
    Bone RootBone;
    Bone WingRootBone;
    std::shared_ptr<platform::Material> NormalMat;
};

}  // namespace Orvex::Data
