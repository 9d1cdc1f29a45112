// Something attached to a scene object: a transform, a script (Behaviour) or any other part. Owned by its
// object; added with GameObject::AddComponent and removed with Destroy.
#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/EngineObject.h"

namespace platform {

class GameObject;
class OperationTable;
struct OperationName;
class Transform;

class Component : public EngineObject {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    // Shortcuts to the object's look-ups (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Removes a component at the end of the frame, or a whole object (see GameObject::Destroy).
    static void Destroy(Component* component);
    static void Destroy(GameObject* object);
    static void DestroyImmediate(Component* component);
    static void DestroyImmediate(GameObject* object);

    // Makes this component's copy on `target` while an object tree is cloned; returns it, or nullptr
    // when this kind is not copied (the default). Kinds that copy themselves use PLATFORM_CLONABLE.
    virtual Component* CloneInto(GameObject& target) const;

    // The named operations of this kind (see OperationTable); nullptr when it has none.
    virtual const OperationTable* Operations() const;

    // Calls the named operation when this kind has it; returns whether it did. A throwing
    // operation is logged and still counts as answered.
    bool CallOperation(std::string_view name, const std::any& argument = {});
    bool CallOperation(const OperationName& name, const std::any& argument);
    bool HasOperation(std::string_view name) const;

    // True from Destroy until the component is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    Component() = default;
    // A copy starts detached, with its own id; the engine attaches it.
    Component(const Component& other) : EngineObject(other) {}

    // True while the engine is destroying this component (its OnDisable/OnDestroy are running).
    bool Dying() const { return dying_; }

    // Attaches a clone made by CloneInto; its callbacks run once the whole tree is built.
    static Component* AttachClone(GameObject& target, std::unique_ptr<Component> clone);

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;  // the owner, set on attach
    bool destroying_ = false;           // queued for the end-of-frame destroy
    bool dying_ = false;                // being destroyed right now
};

}  // namespace platform

// Gives a component kind a CloneInto that copy-constructs it onto the target object.
#define PLATFORM_CLONABLE(Type)                                                           \
    ::platform::Component* CloneInto(::platform::GameObject& target) const override {     \
        return ::platform::Component::AttachClone(target, std::make_unique<Type>(*this)); \
    }

#include "platform/engine/GameObject.h"
