// FlintSingleton<T>: the base of every scene-wide manager. Instance finds the one live component of
// type T in the loaded scenes on first use and caches it; it never creates one (start-up adds the
// managers), and a destroyed instance makes the next Instance search again.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace Flint {

template <class T>
class FlintSingleton : public FlintBehaviour {
public:
    // The cached manager, else the first live one the scene search finds, else nullptr (searched
    // again on the next call). With several, the first found is kept until it is destroyed.
    static T* Instance() {
        if (T* cached = _instance.Get())
            return cached;
        _instance = platform::GameObject::FindObjectOfType<T>();
        return _instance.Get();
    }

    // Destroys the cached component (not its object) and clears the cache; nothing when none is cached.
    static void DestroyInstance() {
        if (T* cached = _instance.Get())
            platform::Component::Destroy(cached);
        _instance.Reset();
    }

protected:
    FlintSingleton() = default;
    FlintSingleton(const FlintSingleton& other) : FlintBehaviour(other) {}

    static inline platform::WeakRef<T> _instance;  // the cached manager; empty once it is destroyed
};

}  // namespace Flint
