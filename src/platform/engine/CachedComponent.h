// A component that a behaviour reads every frame, looked up once instead of by a scan of the
// object's components each time: a found one is kept while it lives, a missing one is looked for
// again only once the object's components change in number.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace platform {

template <class T>
class CachedComponent {
public:
    T* Get(const GameObject* object) {
        if (T* found = found_.Get()) {
            return found;
        }
        if (!object) {
            return nullptr;
        }
        const int count = object->ComponentCount();
        if (count != count_ || found_.InstanceId() != 0) {
            found_ = object->GetComponent<T>();
            count_ = count;
        }
        return found_.Get();
    }

private:
    WeakRef<T> found_;
    int count_ = -1;  // the object's component count when it was last looked for
};

}  // namespace platform
