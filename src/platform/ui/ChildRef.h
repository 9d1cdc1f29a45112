// A component's reference to another scene object or component that survives cloning: when the target
// lies at or below the referring component's object, a clone of that object refers to the matching
// object of the copy (found by its path of child names); targets elsewhere are kept as they are.
// Reads as null once the target is destroyed.
#pragma once

#include <string>
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {

template <class T>
class ChildRef {
public:
    ChildRef() = default;

    void Set(T* target) {
        ref_ = target;
        pending_ = false;
        path_.clear();
    }

    // The target; `owner` is the referring component's object (used once after a clone).
    // Small enough to inline: layout asks every widget's four anchors each frame, most of them empty.
    T* Get(const GameObject* owner) const {
        if (pending_ && owner) {
            Resolve(owner);
        }
        return ref_.Get();
    }

    // Never set, or set to null: Get reads null without a look-up.
    bool IsEmpty() const { return !pending_ && ref_.InstanceId() == 0; }

    // For the referring component's copy constructor: `sourceOwner` is the object being copied.
    void CopyFrom(const ChildRef& other, const GameObject* sourceOwner) {
        T* target = other.Get(sourceOwner);
        ref_ = target;
        pending_ = false;
        path_.clear();
        if (!target || !sourceOwner)
            return;
        const GameObject* object = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            object = target;
        } else {
            object = target->GetGameObject();
        }
        std::string path;
        for (const GameObject* o = object; o; o = ParentOf(o)) {
            if (o == sourceOwner) {
                path_ = path;
                pending_ = true;
                return;
            }
            path = path.empty() ? o->Name() : o->Name() + "/" + path;
        }
    }

private:
    static const GameObject* ParentOf(const GameObject* o);
    void Resolve(const GameObject* owner) const;

    mutable WeakRef<T> ref_;
    mutable bool pending_ = false;  // a copy that has not looked its target up yet
    std::string path_;              // child path from the owner to the target ("" = the owner)
};

template <class T>
void ChildRef<T>::Resolve(const GameObject* owner) const {
    pending_ = false;
    GameObject* found = path_.empty() ? const_cast<GameObject*>(owner) : owner->Find(path_);
    if constexpr (std::is_same_v<T, GameObject>) {
        ref_ = found;
    } else {
        ref_ = found ? found->template GetComponent<T>() : nullptr;
    }
}

template <class T>
const GameObject* ChildRef<T>::ParentOf(const GameObject* o) {
    Transform* parent = o->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

}  // namespace platform::ui
