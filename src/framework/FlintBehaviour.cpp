#include "framework/FlintBehaviour.h"

#include "platform/engine/EngineObject.h"

namespace Flint {

platform::Transform* FlintBehaviour::cachedTransform() {
    if (platform::Transform* t = _cachedTrans.Get()) return t;
    if (!platform::EngineObject::IsAlive(this)) return nullptr;
    _cachedTrans = GetTransform();
    return _cachedTrans.Get();
}

platform::GameObject* FlintBehaviour::cachedGameObject() {
    if (platform::GameObject* go = _cachedGameObject.Get()) return go;
    if (!platform::EngineObject::IsAlive(this)) return nullptr;
    _cachedGameObject = GetGameObject();
    return _cachedGameObject.Get();
}

void FlintBehaviour::DestroyMe() { platform::Component::Destroy(this); }

void FlintBehaviour::DestroyObject() { platform::GameObject::Destroy(GetGameObject()); }

const platform::OperationTable* FlintBehaviour::Operations() const {
    static const platform::OperationTable table = platform::OperationTable(platform::Behaviour::Operations())
        .Add("DestroyMe", &FlintBehaviour::DestroyMe)
        .Add("DestroyObject", &FlintBehaviour::DestroyObject);
    return &table;
}

}  // namespace Flint
