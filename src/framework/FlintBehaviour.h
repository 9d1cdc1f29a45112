// FlintBehaviour: the base component of the game's own components; it caches its transform and its
// scene object for per-frame code and offers two self-destroying operations.
//
// The caches are filled on first use and fetched again whenever the cached engine object is gone (a
// body the object lacks is looked for again at the next use).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace Flint {

class FlintBehaviour : public platform::Behaviour {
public:
    platform::Transform* cachedTransform();
    // nullptr, with no error, once this component has been destroyed.
    platform::GameObject* cachedGameObject();
    // The object's 2D or 3D physics body, nullptr when it has none.
    platform::Rigidbody2D* cachedRigidBody2D();
    platform::Rigidbody* cachedRigidBody();

    // Destroys this component at the end of the frame (the object stays).
    virtual void DestroyMe();
    // Destroys the component's scene object with all its components and children.
    virtual void DestroyObject();

    // "DestroyMe" and "DestroyObject", reachable by delayed calls and messages; kinds chain to it.
    const platform::OperationTable* Operations() const override;

protected:
    FlintBehaviour() = default;
    FlintBehaviour(const FlintBehaviour& other)
        : platform::Behaviour(other) {}  // caches start empty

private:
    platform::WeakRef<platform::Transform> _cachedTrans;        // the component's transform
    platform::WeakRef<platform::GameObject> _cachedGameObject;  // the object carrying the component
    platform::WeakRef<platform::Rigidbody2D>
        _cachedRigidBody2D;  // the object's 2D physics body, if any
    platform::WeakRef<platform::Rigidbody>
        _cachedRigidBody;  // the object's 3D physics body, if any
};

}  // namespace Flint
