// The physics switch of a hero's weapon model: held in the hand (no physics, follows the hand) or
// dropped (a falling body on the layer that only meets the ground). Copied with its weapon model.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class BoxCollider;
class MeshRenderer;
class Rigidbody;
}  // namespace platform

namespace Orvex::Data {

class vCollectableMelee final : public Flint::FlintBehaviour {
public:
    vCollectableMelee() = default;
    // A copy finds its own mesh renderer.
    vCollectableMelee(const vCollectableMelee& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(vCollectableMelee)

    void HoldWeapon();
    void DropWeapon();

    // The set renderer, else the first mesh renderer of the weapon model.
    platform::MeshRenderer* MainMeshRender() const;
    platform::BoxCollider* _collider();
    platform::Rigidbody* _rigidbody();

    platform::MeshRenderer* _mainMeshRender = nullptr;

private:
    void Switch(bool held);

    platform::WeakRef<platform::BoxCollider> ccollider;
    platform::WeakRef<platform::Rigidbody> rrigidbody;
};

}  // namespace Orvex::Data
