/*
 * Switches a weapon model's collider and rigidbody between held and dropped. Both public calls go
 * through Switch, which finds each part on first use and skips one that the model lacks.
 */
#include "battle/actors/vCollectableMelee.h"

#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Rigidbody.h"

namespace Orvex::Data {

platform::MeshRenderer* vCollectableMelee::MainMeshRender() const {
    if (_mainMeshRender != nullptr)
        return _mainMeshRender;
    return GetComponentInChildren<platform::MeshRenderer>(true);
}

// Searches the children, inactive ones included, only while the weak reference is empty; a failed
// search is repeated on the next call.
platform::BoxCollider* vCollectableMelee::_collider() {
    if (!ccollider)
        ccollider = GetComponentInChildren<platform::BoxCollider>(true);
    return ccollider.Get();
}

platform::Rigidbody* vCollectableMelee::_rigidbody() {
    if (!rrigidbody)
        rrigidbody = GetComponentInChildren<platform::Rigidbody>(true);
    return rrigidbody.Get();
}

void vCollectableMelee::HoldWeapon() {
    Switch(true);
}

void vCollectableMelee::DropWeapon() {
    Switch(false);
}

// The layer changes only on the collider's own object, not on the whole model.
void vCollectableMelee::Switch(bool held) {
    if (auto* collider = _collider()) {
        collider->SetEnabled(!held);
        collider->SetIsTrigger(held);
        collider->GetGameObject()->SetLayer(
            platform::LayerMask::NameToLayer(held ? "Player" : "OnlyGround"));
    }
    if (auto* body = _rigidbody()) {
        body->SetIsKinematic(held);
        body->SetUseGravity(!held);
    }
}

}  // namespace Orvex::Data
