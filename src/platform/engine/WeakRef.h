// A reference to a scene object or component that reads as empty once its target is destroyed; the
// way to keep a pointer across frames. Works for interface types implemented by components too.
#pragma once

#include <type_traits>
#include <vector>

#include "platform/engine/EngineObject.h"

namespace platform {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { Set(target); }  // NOLINT: converting on purpose, like a pointer

    WeakRef& operator=(T* target) {
        Set(target);
        return *this;
    }

    // The target while it lives, else nullptr.
    T* Get() const {
        if (instanceId_ == 0 || EngineObject::FindById(instanceId_) != object_) {
            return nullptr;
        }
        return target_;
    }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { Set(nullptr); }

    // The id the reference was taken with (kept after the target dies), 0 when never set.
    int InstanceId() const { return instanceId_; }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const WeakRef& a, const T* b) { return a.Get() == b; }

private:
    void Set(T* target) {
        target_ = target;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            object_ = target;
        } else {
            object_ = dynamic_cast<const EngineObject*>(target);
        }
        instanceId_ = object_ ? object_->InstanceId() : 0;
        if (!object_) {
            target_ = nullptr;
        }
    }

    T* target_ = nullptr;  // valid only while the registry still maps the id to object_
    const EngineObject* object_ = nullptr;  // the same object seen as an engine object
    int instanceId_ = 0;
};

// The targets of `refs` that still live, in their order.
template <class T>
std::vector<T*> LiveTargets(const std::vector<WeakRef<T>>& refs) {
    std::vector<T*> live;
    for (const auto& ref : refs) {
        if (T* target = ref.Get()) {
            live.push_back(target);
        }
    }
    return live;
}

}  // namespace platform
