// The templates of FlintExtensions' scene-object operations (included at the end of FlintExtensions.h).
#pragma once

#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Flint {

template <class T>
T* FlintExtensions::AddMissionComponent(platform::GameObject* object) {
    return object ? object->GetOrAddComponent<T>() : nullptr;
}

template <class T>
T* FlintExtensions::AddMissionComponent(platform::Transform* transform) {
    return transform ? AddMissionComponent<T>(transform->GetGameObject()) : nullptr;
}

template <class T>
T* FlintExtensions::AddMissingComponent(FlintBehaviour* behaviour) {
    return behaviour ? AddMissionComponent<T>(behaviour->cachedGameObject()) : nullptr;
}

template <class T>
T* FlintExtensions::GetSafeComponent(platform::GameObject* object) {
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found) LogMissingComponent(typeid(T), object);
    return found;
}

template <class T>
T* FlintExtensions::GetInterfaceComponent(const platform::Component* script) {
    return script ? script->GetComponent<T>() : nullptr;
}

template <class T>
T* FlintExtensions::GetInterface(platform::GameObject* object) {
    if constexpr (!std::is_abstract_v<T>) {
        LogNotAnInterface(typeid(T));
        return nullptr;
    } else {
        return object ? object->GetComponent<T>() : nullptr;
    }
}

template <class T>
std::vector<T*> FlintExtensions::GetInterfaces(platform::GameObject* object) {
    if constexpr (!std::is_abstract_v<T>) {
        LogNotAnInterface(typeid(T));
        return {};
    } else {
        return object ? object->GetComponentsInChildren<T>(false) : std::vector<T*>{};
    }
}

template <class T>
std::vector<T*> FlintExtensions::FindObjectsOfInterface(const void*) {
    std::vector<T*> found;
    for (platform::Behaviour* script : platform::GameObject::FindObjectsOfType<platform::Behaviour>()) {
        if (T* hit = script->GetComponent<T>()) found.push_back(hit);
    }
    return found;
}

template <class Body>
void FlintExtensions::ApplyImpulse(Body* body, const platform::Vector2& impulse) {
    const float step = FixedStep();
    const platform::Vector2 force(impulse.x / step, impulse.y / step);
    body->AddForce(force);
    WriteForce(force);
}

}  // namespace Flint
