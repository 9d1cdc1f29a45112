/*
 * Looks up engine objects for a component and remembers them in weak references. Each accessor
 * returns the cached object while it lives, and otherwise checks that the component itself is
 * alive before fetching again. Operations exposes the two destroy methods by name.
 */
#include "framework/FlintBehaviour.h"

#include "platform/engine/EngineObject.h"

namespace Flint {

platform::Transform* FlintBehaviour::cachedTransform() {
    if (platform::Transform* t = _cachedTrans.Get())
        return t;
    if (!platform::EngineObject::IsAlive(this))
        return nullptr;
    _cachedTrans = GetTransform();
    return _cachedTrans.Get();
}

platform::GameObject* FlintBehaviour::cachedGameObject() {
    if (platform::GameObject* go = _cachedGameObject.Get())
        return go;
    if (!platform::EngineObject::IsAlive(this))
        return nullptr;
    _cachedGameObject = GetGameObject();
    return _cachedGameObject.Get();
}

platform::Rigidbody2D* FlintBehaviour::cachedRigidBody2D() {
    if (platform::Rigidbody2D* b = _cachedRigidBody2D.Get())
        return b;
    if (!platform::EngineObject::IsAlive(this))
        return nullptr;
    // A missing body leaves the reference empty, so such an object pays for a component search on
    // every call.
    _cachedRigidBody2D = GetComponent<platform::Rigidbody2D>();
    return _cachedRigidBody2D.Get();
}

platform::Rigidbody* FlintBehaviour::cachedRigidBody() {
    if (platform::Rigidbody* b = _cachedRigidBody.Get())
        return b;
    if (!platform::EngineObject::IsAlive(this))
        return nullptr;
    _cachedRigidBody = GetComponent<platform::Rigidbody>();
    return _cachedRigidBody.Get();
}

void FlintBehaviour::DestroyMe() {
    platform::Component::Destroy(this);
}

void FlintBehaviour::DestroyObject() {
    platform::GameObject::Destroy(GetGameObject());
}

const platform::OperationTable* FlintBehaviour::Operations() const {
    // Built once, at the first call, on top of the base table; the member pointers still dispatch
    // virtually, so an override of DestroyMe is what runs.
    static const platform::OperationTable table =
        platform::OperationTable(platform::Behaviour::Operations())
            .Add("DestroyMe", &FlintBehaviour::DestroyMe)
            .Add("DestroyObject", &FlintBehaviour::DestroyObject);
    return &table;
}

}  // namespace Flint
