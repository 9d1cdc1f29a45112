// The physics switch of a hero's weapon model: held in the hand (no physics, follows the hand) or
// dropped (a falling body on the layer that only meets the ground).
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
    void HoldWeapon();
    void DropWeapon();

    platform::MeshRenderer* MainMeshRender() const { return _mainMeshRender; }
    platform::BoxCollider* _collider();
    platform::Rigidbody* _rigidbody();

    platform::MeshRenderer* _mainMeshRender = nullptr;

private:
    void Switch(bool held);

    platform::WeakRef<platform::BoxCollider> ccollider;
    platform::WeakRef<platform::Rigidbody> rrigidbody;
};

}  // namespace Orvex::Data
