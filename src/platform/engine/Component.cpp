/*
 * Sends destruction to the world or the owning object, and resolves named operations through the
 * table a kind returns from Operations. The defaults here make a kind uncopied and without
 * operations until it overrides them.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/World.h"

namespace platform {

Component::~Component() = default;

Transform* Component::GetTransform() const {
    // Null until the component is attached, since the owner is set only then.
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

void Component::Destroy(Component* component) {
    Engine::Instance().GetWorld().QueueDestroy(component);
}

void Component::Destroy(GameObject* object) {
    GameObject::Destroy(object);
}

void Component::DestroyImmediate(Component* component) {
    Engine::Instance().GetWorld().DestroyNow(component);
}

void Component::DestroyImmediate(GameObject* object) {
    GameObject::DestroyImmediate(object);
}

Component* Component::CloneInto(GameObject&) const {
    return nullptr;
}

const OperationTable* Component::Operations() const {
    return nullptr;
}

bool Component::HasOperation(std::string_view name) const {
    const OperationTable* table = Operations();
    return table && table->Find(name);
}

// Builds the OperationName here; a caller sending one name to many components can build it once
// and use the other overload.
bool Component::CallOperation(std::string_view name, const std::any& argument) {
    return CallOperation(OperationName(name), argument);
}

bool Component::CallOperation(const OperationName& hashed, const std::any& argument) {
    const std::string_view name = hashed.name;
    const OperationTable* table = Operations();
    const OperationTable::Invoker* invoker = table ? table->Find(hashed) : nullptr;
    if (!invoker) {
        // Reached both when the kind has no table and when its table lacks the name.
        return false;
    }
    try {
        (*invoker)(*this, argument);
    } catch (...) {
        // The exception stops here, so control falls through to the true below. A detached
        // component logs an empty object name.
        EngineLog::Exception(std::current_exception(),
                             std::string(name) + " of '" +
                                 (gameObject_ ? gameObject_->Name() : std::string()) + "'");
    }
    return true;
}

Component* Component::AttachClone(GameObject& target, std::unique_ptr<Component> clone) {
    // Taken before the move, which leaves `clone` empty.
    Component* raw = clone.get();
    target.Attach(std::move(clone), !target.building_);
    return raw;
}

}  // namespace platform
